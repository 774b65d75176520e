#include "common/ProgramMenus.h"

namespace common {

namespace forms = platform::forms;

void DesignProgramMenus(forms::Form& form, const ProgramMenus& menus, std::function<void()> showLog,
                        std::function<void()> showAbout) {
  const auto below = [](forms::Menu& menu, forms::Menu& parent) -> forms::Menu& {
    menu.SetParentMenu(&parent);
    return menu;
  };
  forms::Menu& file = menus.file.Add(1);
  below(menus.fileExit.Add(1), file).Click = [&form] { form.Unload(); };
  forms::Menu& view = menus.view.Add(1);
  below(menus.viewLogFile.Add(1), view).Click = std::move(showLog);
  forms::Menu& help = menus.help.Add(1);
  below(menus.helpAbout.Add(1), help).Click = std::move(showAbout);
}

}  // namespace common
