// papermint <argument text>: makes documents for a request of the ERP side (apps/papermint/
// Papermint.h). Message boxes go to standard error with the answer taken. Exit 0 when the run
// ended without a message, 1 when it ended after one (or failed), 2 without arguments.
#include <exception>
#include <iostream>

#include "apps/desktop/ConsoleUser.h"
#include "apps/desktop/Desktop.h"
#include "apps/papermint/Papermint.h"
#include "platform/automation/AutomationError.h"
#include "platform/system/Machine.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: papermint '<argument text of the ERP side>'\n"
                 "       e.g. papermint 'Qarn@SetTemplate@C:\\Temp\\Offer.dot@1@12@0@17@100@1@'\n";
    return 2;
  }
  try {
    desktop::Desktop desktop(desktop::Desktop::ProgramFolderOf(argv[0]), std::cerr);
    const bool ended = papermint::Run(desktop.machine(), papermint::ArgumentText(argc, argv));
    const auto* user = dynamic_cast<desktop::ConsoleUser*>(
        &desktop.machine().Service<platform::forms::UserAgent>());
    return ended && user && user->BoxesShown() == 0 ? 0 : 1;
  } catch (const platform::automation::AutomationError& error) {
    std::cerr << "papermint: " << error.description() << " (" << error.number() << ")\n";
  } catch (const std::exception& error) {
    std::cerr << "papermint: " << error.what() << "\n";
  }
  return 1;
}
