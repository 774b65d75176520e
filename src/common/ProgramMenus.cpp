/*
 * Adds element 1 to each menu's control array, hangs each item under its top menu, and wires the
 * item clicks to the form and the program's windows.
 */
#include "common/ProgramMenus.h"

#include "common/AboutWindow.h"

namespace common {

namespace forms = platform::forms;

void DesignProgramMenus(forms::Form& form, const ProgramMenus& menus, ProgramWindows windows) {
  // Sets the parent and returns the same menu, so Click can be assigned in the same expression.
  const auto below = [](forms::Menu& menu, forms::Menu& parent) -> forms::Menu& {
    menu.SetParentMenu(&parent);
    return menu;
  };
  forms::Menu& file = menus.file.Add(1);
  below(menus.fileExit.Add(1), file).Click = [&form] { form.Unload(); };
  forms::Menu& view = menus.view.Add(1);
  // The layout is copied into the handler, and logFile is called at each click, so the path is
  // read when the viewer opens. The form is captured by reference and must outlive its menus.
  below(menus.viewLogFile.Add(1), view).Click = [&form, layout = windows.logLayout,
                                                 logFile = windows.logFile] {
    forms::New<frmLog>(form.process(), layout, logFile())->Show(forms::vbModal, &form);
  };
  forms::Menu& help = menus.help.Add(1);
  below(menus.helpAbout.Add(1), help).Click = [&form, text = windows.aboutProgramText] {
    forms::New<frmAbout>(form.process(), text)->Show(forms::vbModal, &form);
  };
}

}  // namespace common
