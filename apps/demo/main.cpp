// Starts the machine of this desktop and shows what it holds. Until the design road exists, this is
// what scripts/demo runs.
#include <filesystem>
#include <iostream>

#include "platform/automation/Conversions.h"
#include "platform/system/Machine.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using platform::system::Machine;
  const fs::path exe = fs::weakly_canonical(fs::path(argv[0]));
  // The build assembles the program folder at the top of its build tree (build/<type>/program).
  auto machine =
      Machine::FromEnvironment(exe.parent_path().parent_path().parent_path() / "program");
  std::cout << "Kelvane machine\n"
            << "  home:              " << machine->home().string() << "\n"
            << "  home folder:       " << machine->HomeFolder() << "\n"
            << "  user templates:    " << machine->UserTemplatesFolder() << "\n"
            << "  documents:         " << machine->DocumentsFolder() << "\n"
            << "  temp:              " << machine->GetTempPathA() << "\n"
            << "  program folder:    " << machine->ProgramFolder() << "\n"
            << "  locale (LCID):     " << machine->locale().GetUserDefaultLCID() << "\n"
            << "  short date:        " << machine->locale().Value("sShortDate") << "\n"
            << "  now:               "
            << platform::automation::CStr(machine->clock().Now(), machine->locale().Info()) << "\n";
  std::cout << "  programs:\n";
  const fs::path program = machine->files().HostPath(machine->ProgramFolder());
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(program, ec))
    if (entry.is_regular_file())
      std::cout << "    " << fs::relative(entry.path(), program).string() << "\n";
  (void)argc;
  return 0;
}
