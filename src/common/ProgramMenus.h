// The menus of the maintenance programs' windows: File > Exit, View > Log file and Help > About,
// each menu element 1 of a control array of its name. Exit unloads the window (which ends the
// program); the other two run what the program gives.
#pragma once

#include <functional>

#include "platform/forms/Forms.h"

namespace common {

struct ProgramMenus {
  platform::forms::ControlArray<platform::forms::Menu>& file;
  platform::forms::ControlArray<platform::forms::Menu>& fileExit;
  platform::forms::ControlArray<platform::forms::Menu>& view;
  platform::forms::ControlArray<platform::forms::Menu>& viewLogFile;
  platform::forms::ControlArray<platform::forms::Menu>& help;
  platform::forms::ControlArray<platform::forms::Menu>& helpAbout;
};

void DesignProgramMenus(platform::forms::Form& form, const ProgramMenus& menus,
                        std::function<void()> showLog, std::function<void()> showAbout);

}  // namespace common
