// glossend: the language switch, on the desktop of KELVANE_HOME (apps/desktop), its message boxes
// on standard error. The switch is done in its window, which is not part of this build yet: the
// program sets the desktop up, starts Glossend's process and says so.
// Exit 1 (nothing switched), 2 for a usage error.
#include <exception>
#include <iostream>
#include <string>

#include "apps/desktop/Desktop.h"
#include "apps/glossend/Glossend.h"

namespace {

constexpr const char* kUsage = "usage: glossend\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const bool help = std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h";
    (help ? std::cout : std::cerr) << kUsage;
    return help ? 0 : 2;
  }
  try {
    desktop::Desktop desktop(desktop::Desktop::ProgramFolderOf(argv[0]), std::cerr);
    glossend::Start(desktop.machine());
    std::cerr << "glossend: the language switch window is not part of this build yet\n";
  } catch (const std::exception& error) {
    std::cerr << "glossend: " << error.what() << "\n";
  }
  return 1;
}
