// The menus of the maintenance programs' windows: File > Exit, View > Log file and Help > About,
// each menu element 1 of a control array of its name. Exit unloads the window (which ends the
// program); the other two show the program's log viewer and About window modal over it.
#pragma once

#include <functional>
#include <string>

#include "common/LogViewer.h"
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

// What the program's log viewer and About window show.
struct ProgramWindows {
  LogViewerLayout logLayout;
  std::function<std::string()> logFile;  // the log's path as the viewer opens
  long aboutProgramText;                 // the label of About's program row
};

void DesignProgramMenus(platform::forms::Form& form, const ProgramMenus& menus,
                        ProgramWindows windows);

}  // namespace common
