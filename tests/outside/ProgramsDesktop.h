// The desktop every program runs on, with a program folder and a home of the test's own: Word,
// Excel with the add-in, Knobwork and the language libraries installed, the demo ERP in that home.
// The language switch runs there as the program runs it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "apps/desktop/Desktop.h"
#include "apps/glossend/Glossend.h"
#include "outside/AddInWorkbook.h"
#include "tests/support/TestMachine.h"

namespace outside {

class ProgramsDesktop {
 public:
  ProgramsDesktop() {
    namespace fs = std::filesystem;
    fs::copy(KELVANE_PROGRAM_DIR, folder_.path() / "program", fs::copy_options::recursive);
    // The language log of other runs of the build's programs is not ours.
    fs::remove_all(folder_.path() / "program" / "log");
    setenv("KELVANE_HOME", (folder_.path() / "home").c_str(), 1);
    desktop_ = std::make_unique<desktop::Desktop>(folder_.path() / "program", boxes_);
  }
  ~ProgramsDesktop() { unsetenv("KELVANE_HOME"); }

  platform::system::Machine& machine() { return desktop_->machine(); }
  AddInWorkbook& addIn() { return desktop_->addIn(); }

  // glossend <code>, as the program runs it: its exit status.
  int Glossend(const char* code) {
    const char* argv[] = {"glossend", code};
    std::ostringstream out;
    return glossend::Run(machine(), *glossend::ParseCommandLine(2, argv), out, boxes_);
  }
  // The boxes the desktop's console user answered.
  std::string Boxes() const { return boxes_.str(); }

 private:
  testing_support::TemporaryFolder folder_;
  std::ostringstream boxes_;
  std::unique_ptr<desktop::Desktop> desktop_;
};

}  // namespace outside
