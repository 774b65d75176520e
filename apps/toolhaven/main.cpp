// toolhaven '<argument text>': brings a Word or Excel template's field markers and the ERP's field
// list for it into line (apps/toolhaven/Toolhaven.h), on the desktop of KELVANE_HOME. Word and
// Excel work unseen; every message box is printed on standard error with the answer taken.
// Exit 0 when a validation ran to its end and did all it was asked; 1 when the run ended on a
// failure box, a step it was asked for failed (the ERP kept entries, the template was not saved)
// or the desktop could not be set up, with "toolhaven: <reason>" on standard error; 2 with the
// usage on standard error when the command line was refused (another command, a field without its
// "@", a flag that is no Boolean text, a folder or file holding a control character).
#include <exception>
#include <iostream>

#include "apps/desktop/Desktop.h"
#include "apps/toolhaven/Toolhaven.h"
#include "platform/automation/AutomationError.h"
#include "platform/system/ArgumentText.h"

int main(int argc, char** argv) {
  try {
    desktop::Desktop desktop(desktop::Desktop::ProgramFolderOf(argv[0]), std::cerr);
    return toolhaven::Program(desktop.machine(), platform::system::ArgumentText(argc, argv),
                              std::cerr);
  } catch (const platform::automation::AutomationError& error) {
    std::cerr << "toolhaven: " << error.description() << " (" << error.number() << ")\n";
  } catch (const std::exception& error) {
    std::cerr << "toolhaven: " << error.what() << "\n";
  }
  return 1;
}
