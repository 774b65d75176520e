// glossend: the language switch, on the desktop of KELVANE_HOME (apps/desktop), its message boxes
// on standard error (Glossend.h).
#include <exception>
#include <iostream>
#include <string>

#include "apps/desktop/Desktop.h"
#include "apps/glossend/Glossend.h"
#include "platform/automation/AutomationError.h"

// Answers --help or -h given alone before any parsing, and rejects any other bad command line with
// the usage and exit 2. It then sets up the desktop from the program's folder and runs glossend on
// it. An automation error or other exception thrown while setting up or running prints one
// "glossend:" line and exits 1.
int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << glossend::kUsage;
    return 0;
  }
  const auto commandLine = glossend::ParseCommandLine(argc, argv);
  if (!commandLine) {
    std::cerr << glossend::kUsage;
    return 2;
  }
  try {
    desktop::Desktop desktop(desktop::Desktop::ProgramFolderOf(argv[0]), std::cerr);
    return glossend::Run(desktop.machine(), *commandLine, std::cout, std::cerr);
  } catch (const platform::automation::AutomationError& error) {
    std::cerr << "glossend: " << error.description() << " (" << error.number() << ")\n";
  } catch (const std::exception& error) {
    std::cerr << "glossend: " << error.what() << "\n";
  }
  return 1;
}
