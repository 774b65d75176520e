// The desktop a program of this platform runs on: one Machine with everything a user has on a
// Windows desktop. Word and Excel store their files in the Office Open XML formats, Excel loads the
// add-in workbook, the language libraries lie beside the programs, the base templates in the
// user's templates folder, the ERP is the simulated one of KELVANE_ERP_DB (else the demo company in
// the home folder), and Marrowby's classes are registered. The user is a console user that answers
// every message box with its default button and says so on the stream the program gives.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>

#include "outside/AddInWorkbook.h"
#include "platform/system/Machine.h"

namespace desktop {

class Desktop {
 public:
  // The machine of KELVANE_HOME (or ~/.kelvane) with the given program folder; message boxes are
  // printed to `boxes`.
  Desktop(const std::filesystem::path& programFolder, std::ostream& boxes);

  // The program folder of a program of the build: the build assembles it at the top of its build
  // tree (build/<type>/program), two folders above the program's own.
  static std::filesystem::path ProgramFolderOf(const char* argv0);

  platform::system::Machine& machine() { return *machine_; }
  outside::AddInWorkbook& addIn() { return addIn_; }

  // Lets the desktop's message loop run until `done` holds or `timeoutMs` have passed: due timers
  // fire as time goes by. False on the timeout.
  bool RunUntil(const std::function<bool()>& done, long timeoutMs = 5000);

 private:
  std::unique_ptr<platform::system::Machine> machine_;
  outside::AddInWorkbook addIn_;
};

}  // namespace desktop
