/*
 * Gives the three button kinds their click and group rules. Default and Cancel are exclusive
 * across all of the form's CommandButtons, while OptionButton values are exclusive within one
 * container. Enter, Space and Esc are turned into clicks by OnKeyAscii; any other key falls
 * through to Control::OnKeyAscii, which drives the form's default and cancel buttons and Tab
 * focus.
 */
#include "platform/forms/Buttons.h"

#include "platform/automation/AutomationError.h"
#include "platform/forms/Form.h"

namespace platform::forms {

void CommandButton::SetDefault(bool value) {
  // Every other CommandButton of the form is cleared first, so at most one is Default when this
  // one is set. Setting false touches only this button.
  if (value)
    for (Control* control : Parent().Controls())
      if (auto* other = dynamic_cast<CommandButton*>(control); other && other != this)
        other->Update(other->Raw().isDefault, false, "Default");
  Update(W().isDefault, value, "Default");
}

void CommandButton::SetCancel(bool value) {
  if (value)
    for (Control* control : Parent().Controls())
      if (auto* other = dynamic_cast<CommandButton*>(control); other && other != this)
        other->Update(other->Raw().isCancel, false, "Cancel");
  Update(W().isCancel, value, "Cancel");
}

void CommandButton::SetValue(bool value) {
  // Touch loads the form first, so Value = False still loads it even though no Click is raised.
  Touch();
  if (value) RaiseEvent(Click);
}

void CommandButton::OnKeyAscii(int keyAscii) {
  if (keyAscii == vbKeyReturn || keyAscii == vbKeySpace)
    RaiseEvent(Click);
  else
    Control::OnKeyAscii(keyAscii);
}

void CheckBox::SetValue(int value) {
  if (value < vbUnchecked || value > vbGrayed) automation::Raise(err::kInvalidPropertyValue);
  // Click is raised only when Update reports a change: setting 1 on a box that is already checked
  // is silent.
  if (Update(W().value, value, "Value")) RaiseEvent(Click);
}

void CheckBox::OnUserClick() {
  // The user's toggle: 0 becomes 1, and both 1 and 2 become 0, so a grey box is cleared rather
  // than checked.
  SetValue(Raw().value == vbUnchecked ? vbChecked : vbUnchecked);
}

void CheckBox::OnKeyAscii(int keyAscii) {
  if (keyAscii == vbKeySpace)
    OnUserClick();
  else
    Control::OnKeyAscii(keyAscii);
}

void OptionButton::SetValue(bool value) {
  auto& s = W();
  if (!value) {
    Update(s.value, false, "Value");
    return;
  }
  // Leaving early when this button is already True stops a repeated True from clearing the group
  // again or raising Click twice.
  if (s.value) return;
  // Only buttons that share this button's Container are cleared; option buttons inside a Frame
  // stay independent of those on the form.
  for (Control* control : Parent().Controls())
    if (auto* other = dynamic_cast<OptionButton*>(control);
        other && other != this && other->Container() == Container())
      other->Update(other->Raw().value, false, "Value");
  Update(s.value, true, "Value");
  RaiseEvent(Click);
}

void OptionButton::OnUserClick() {
  SetValue(true);
}

}  // namespace platform::forms
