// The demo's user from the administration road on: the console user (every message box printed
// and answered with its default button) who also works the modal dialogs the roads open, by a
// script per form. The administration road installs it as the desktop's user; the roads after it
// use that same user.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "apps/desktop/ConsoleUser.h"
#include "platform/forms/Forms.h"

namespace platform::system {
class Machine;
}

namespace demo {

class Administrator : public desktop::ConsoleUser {
 public:
  using ConsoleUser::ConsoleUser;
  // The script runs when the form is next shown modal.
  void OnModal(const std::string& form, std::function<void(platform::forms::Form&)> script) {
    scripts_[form] = std::move(script);
  }
  void DriveModal(platform::forms::Form& form) override;

 private:
  std::map<std::string, std::function<void(platform::forms::Form&)>> scripts_;
};

// The machine's user from now on, a new one when the machine has none yet.
Administrator& DemoUser(platform::system::Machine& machine);

// Publishing as the administrator does it: Agree in the write-back disclaimer, and the first ERP
// session offered ticked in the list of sessions.
void ScriptPublishing(Administrator& administrator);

// Text typed over the box's text, then the focus moved on, so that the box's check runs.
void TypeAndLeave(platform::forms::TextBox& box, std::string_view text,
                  platform::forms::Control& next);

}  // namespace demo
