// Menu: an entry of the form's menu bar or of a menu below it (ParentMenu). A menu with entries
// below it opens them; one without raises Click. A menu that only serves PopupMenu is a top-level
// menu kept invisible. Menus take no focus and have no font or tab index.
#pragma once

#include <vector>

#include "platform/forms/Control.h"

namespace platform::forms {

class Menu;

struct MenuProperties {
  std::string caption;
  bool checked = false;
  Menu* parent = nullptr;
  std::string shortcut;
};

class Menu : public ControlWith<MenuProperties> {
 public:
  Menu(Form& form, std::string name) : ControlWith(form, std::move(name)) {}
  std::string TypeName() const override { return "Menu"; }
  bool HasFont() const override { return false; }

  const std::string& Caption() const { return S().caption; }
  void SetCaption(std::string value) { Update(W().caption, std::move(value), "Caption"); }
  bool Checked() const { return S().checked; }
  void SetChecked(bool value) { Update(W().checked, value, "Checked"); }
  // The menu this entry lies in; nullptr for the menu bar.
  Menu* ParentMenu() const { return Raw().parent; }
  // Design: puts this entry below a menu (after the entries already there).
  void SetParentMenu(Menu* parent) { Update(W().parent, parent, "ParentMenu"); }
  // The entries below this menu, in order of creation.
  std::vector<Menu*> Items() const;

  // Reachable for the user: the form is shown, and the menu and every menu above it are
  // visible and enabled (a popup's own top menu may be invisible).
  bool IsUsable() const;

 protected:
  bool HasTabIndex() const override { return false; }
  void OnUserClick() override;
};

}  // namespace platform::forms
