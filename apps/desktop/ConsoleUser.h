// The user of a program run from a console: every message box is printed with its title and
// text, and answered with its default button, which is printed too; input boxes are cancelled
// and modal dialogs left to their own code.
#pragma once

#include <iosfwd>

#include "platform/forms/MsgBox.h"

namespace desktop {

class ConsoleUser : public platform::forms::UserAgent {
 public:
  // Prints to `out` (the demo: standard output; the programs: standard error).
  explicit ConsoleUser(std::ostream& out) : out_(out) {}

  long Answer(const platform::forms::MessageBox& box) override;
  std::optional<std::string> AnswerInput(const platform::forms::InputBoxRequest&) override {
    return std::nullopt;
  }
  void DriveModal(platform::forms::Form&) override {}

  // How many message boxes were answered.
  long BoxesShown() const { return boxesShown_; }

 private:
  std::ostream& out_;
  long boxesShown_ = 0;
};

}  // namespace desktop
