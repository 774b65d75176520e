// rewendle [--no-backup] <template path> | --log | --about: the template upgrade on the desktop of
// KELVANE_HOME (apps/desktop), its message boxes on standard error (apps/rewendle/Rewendle.h). Exit
// 0 converted, 1 not converted (or the desktop could not be set up), 2 refused path or usage.
#include <exception>
#include <iostream>
#include <string_view>

#include "apps/desktop/Desktop.h"
#include "apps/rewendle/Rewendle.h"
#include "platform/automation/AutomationError.h"

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::cout << rewendle::kUsage;
    return 0;
  }
  const auto commandLine = rewendle::ParseCommandLine(argc, argv);
  if (!commandLine) {
    std::cerr << rewendle::kUsage;
    return 2;
  }
  try {
    desktop::Desktop desktop(desktop::Desktop::ProgramFolderOf(argv[0]), std::cerr);
    return rewendle::Run(desktop.machine(), *commandLine, std::cout, std::cerr);
  } catch (const platform::automation::AutomationError& error) {
    std::cerr << "rewendle: " << error.description() << " (" << error.number() << ")\n";
  } catch (const std::exception& error) {
    std::cerr << "rewendle: " << error.what() << "\n";
  }
  return 1;
}
