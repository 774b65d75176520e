// The common dialog control: the control that opens the system's file, colour, font and print
// dialogs. It has no window on the form; the one form that holds it uses none of its dialogs, so
// it carries nothing else yet.
#pragma once

#include <string>

#include "platform/forms/Control.h"

namespace platform::forms {

struct CommonDialogProperties {};

class CommonDialog : public ControlWith<CommonDialogProperties> {
 public:
  CommonDialog(Form& form, std::string name) : ControlWith(form, std::move(name)) {}
  std::string TypeName() const override { return "CommonDialog"; }
  bool HasFont() const override { return false; }

 protected:
  bool HasTabIndex() const override { return false; }
};

}  // namespace platform::forms
