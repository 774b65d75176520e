// kelvane-program <program folder> <language libraries>: assembles the folder that ships beside
// the programs. Run by the build; writes nothing outside the program folder but a scratch home
// beside it, removed at the end.
#include <exception>
#include <filesystem>
#include <iostream>

#include "ProgramFolder.h"
#include "platform/automation/AutomationError.h"
#include "platform/system/Machine.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc != 3) {
    std::cerr << "usage: kelvane-program <program folder> <language libraries folder>\n";
    return 2;
  }
  const fs::path folder = fs::absolute(argv[1]);
  const fs::path languages = argv[2];
  const fs::path home = folder.parent_path() / (folder.filename().string() + "-home");
  try {
    fs::create_directories(folder / "lang");
    for (const auto& entry : fs::directory_iterator(languages))
      if (entry.is_regular_file())
        fs::copy_file(entry.path(), folder / "lang" / entry.path().filename(),
                      fs::copy_options::overwrite_existing);

    program::WriteAnimation(folder / "Filecopy.avi");
    fs::remove_all(home);
    platform::system::MachineOptions options;
    options.home = home;
    options.programFolder = folder;
    options.fakeClock = true;  // the same files from every build
    {
      platform::system::Machine machine(options);
      const std::string programFolder = machine.ProgramFolder();
      program::WriteWordTemplates(machine, programFolder);
      program::WriteExcelTemplates(machine, programFolder);
    }
    fs::remove_all(home);
  } catch (const platform::automation::AutomationError& error) {
    std::cerr << "kelvane-program: " << error.description() << " (" << error.number() << ")\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "kelvane-program: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
