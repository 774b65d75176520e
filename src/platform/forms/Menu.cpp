/*
 * Lists a menu's entries by scanning the form's controls for menus whose parent is this one, and
 * lets a user click raise Click only when IsUsable finds the form, the menu and every menu above
 * it shown and enabled.
 */
#include "platform/forms/Menu.h"

#include "platform/forms/Form.h"

namespace platform::forms {

std::vector<Menu*> Menu::Items() const {
  Touch();
  std::vector<Menu*> items;
  for (Control* control : Parent().Controls())
    if (auto* menu = dynamic_cast<Menu*>(control); menu && menu->Raw().parent == this)
      items.push_back(menu);
  return items;
}

bool Menu::IsUsable() const {
  if (!FormLoaded() || !Parent().Visible() || !Parent().Enabled()) return false;
  for (const Menu* menu = this; menu; menu = menu->Raw().parent) {
    if (!menu->Enabled()) return false;
    // A menu without a parent may stay invisible and still be usable, as the hidden top menu of a
    // popup is.
    if (!menu->Visible() && menu->Raw().parent) return false;
  }
  return true;
}

void Menu::OnUserClick() {
  if (IsUsable()) RaiseEvent(Click);
}

}  // namespace platform::forms
