// toolhaven '<argument text>': brings a Word or Excel template's field markers and the ERP's field
// list for it into line (apps/toolhaven/Toolhaven.h), on the desktop of KELVANE_HOME. Word and
// Excel work unseen; every message box is printed on standard error with the answer taken.
// Exit 0 when a validation ran to its end, 1 when the run ended on a failure box or the desktop
// could not be set up, 2 with the usage on standard error when the command line was refused.
#include <exception>
#include <iostream>

#include "apps/desktop/Desktop.h"
#include "apps/toolhaven/Toolhaven.h"
#include "platform/automation/AutomationError.h"
#include "platform/system/ArgumentText.h"

int main(int argc, char** argv) {
  try {
    desktop::Desktop desktop(desktop::Desktop::ProgramFolderOf(argv[0]), std::cerr);
    const auto outcome =
        toolhaven::Run(desktop.machine(), platform::system::ArgumentText(argc, argv));
    const int status = toolhaven::ExitStatus(outcome);
    if (status == 2) std::cerr << toolhaven::kUsage;
    return status;
  } catch (const platform::automation::AutomationError& error) {
    std::cerr << "toolhaven: " << error.description() << " (" << error.number() << ")\n";
  } catch (const std::exception& error) {
    std::cerr << "toolhaven: " << error.what() << "\n";
  }
  return 1;
}
