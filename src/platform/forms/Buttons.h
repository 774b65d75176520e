// CommandButton, CheckBox and OptionButton.
//
// - CommandButton: Default (Enter presses it) and Cancel (Esc presses it) are each held by one
//   button of the form at a time; setting Value to True raises Click.
// - CheckBox: Value 0 unchecked, 1 checked, 2 grey. Code that sets Value raises Click when the
//   value changes; the user's click turns 0 to 1 and 1 or 2 to 0.
// - OptionButton: the option buttons of one container (the form, a Frame or a PictureBox) form a
//   group in which at most one is True. Setting Value to True clears the others and raises Click
//   when it was False; setting False clears it without an event.
#pragma once

#include "platform/forms/Control.h"

namespace platform::forms {

struct CommandButtonProperties {
  std::string caption;
  bool isDefault = false;
  bool isCancel = false;
  int style = 0;  // 0 standard, 1 graphical (picture button)
  std::string picture;
};

class CommandButton : public ControlWith<CommandButtonProperties> {
 public:
  CommandButton(Form& form, std::string name) : ControlWith(form, std::move(name)) {}
  std::string TypeName() const override { return "CommandButton"; }
  bool CanTakeFocus() const override { return true; }

  const std::string& Caption() const { return S().caption; }
  void SetCaption(std::string value) { Update(W().caption, std::move(value), "Caption"); }
  bool Default() const { return S().isDefault; }
  void SetDefault(bool value);
  bool Cancel() const { return S().isCancel; }
  void SetCancel(bool value);
  int Style() const { return S().style; }
  void SetStyle(int value) { Update(W().style, value, "Style"); }
  const std::string& Picture() const { return S().picture; }
  void SetPicture(std::string value) { Update(W().picture, std::move(value), "Picture"); }
  // Value = True clicks the button.
  void SetValue(bool value);

 protected:
  void OnKeyAscii(int keyAscii) override;
};

struct CheckBoxProperties {
  std::string caption;
  int value = vbUnchecked;
  int alignment = 0;  // 0 box on the left, 1 box on the right
  int style = 0;
};

class CheckBox : public ControlWith<CheckBoxProperties> {
 public:
  CheckBox(Form& form, std::string name) : ControlWith(form, std::move(name)) {}
  std::string TypeName() const override { return "CheckBox"; }
  bool CanTakeFocus() const override { return true; }

  const std::string& Caption() const { return S().caption; }
  void SetCaption(std::string value) { Update(W().caption, std::move(value), "Caption"); }
  int Value() const { return S().value; }
  // 380 for anything but 0, 1, 2.
  void SetValue(int value);
  int Alignment() const { return S().alignment; }
  void SetAlignment(int value) { Update(W().alignment, value, "Alignment"); }

 protected:
  void OnUserClick() override;
  void OnKeyAscii(int keyAscii) override;
};

struct OptionButtonProperties {
  std::string caption;
  bool value = false;
  int alignment = 0;
  int style = 0;
};

class OptionButton : public ControlWith<OptionButtonProperties> {
 public:
  OptionButton(Form& form, std::string name) : ControlWith(form, std::move(name)) {}
  std::string TypeName() const override { return "OptionButton"; }
  bool CanTakeFocus() const override { return true; }

  const std::string& Caption() const { return S().caption; }
  void SetCaption(std::string value) { Update(W().caption, std::move(value), "Caption"); }
  bool Value() const { return S().value; }
  void SetValue(bool value);
  int Alignment() const { return S().alignment; }
  void SetAlignment(int value) { Update(W().alignment, value, "Alignment"); }

 protected:
  void OnUserClick() override;
};

}  // namespace platform::forms
