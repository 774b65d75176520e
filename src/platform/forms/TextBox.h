// TextBox. Code that sets Text raises Change when the text changes, and puts the caret at the
// start; MaxLength limits only what the user types, as in the package. The user types with
// UserType (a KeyPress per character, which the handler may cancel by setting KeyAscii to 0, then
// the character replaces the selection and Change follows) unless the box is Locked. As in
// Windows's edit control: a key that KeyPress (or, for Delete, KeyDown) refuses leaves the text and
// the selection as they were; a typed character replaces the selection, the caret then behind it
// before Change is raised (so a Change handler's own selection stands); Backspace and Delete take
// the selection away, or without one the character before or after the caret; a character that
// would take the text beyond MaxLength, with the selection taken out, is refused and changes
// nothing.
#pragma once

#include "platform/forms/Control.h"

namespace platform::forms {

struct TextBoxProperties {
  std::string text;
  bool locked = false;
  long maxLength = 0;  // 0: no limit
  bool multiLine = false;
  bool hideSelection = true;
  std::string passwordChar;
  int alignment = 0;
  int borderStyle = 1;
  long selStart = 0;
  long selLength = 0;
};

class TextBox : public ControlWith<TextBoxProperties> {
 public:
  TextBox(Form& form, std::string name) : ControlWith(form, std::move(name)) {}
  std::string TypeName() const override { return "TextBox"; }
  bool CanTakeFocus() const override { return true; }

  const std::string& Text() const { return S().text; }
  void SetText(std::string value);
  bool Locked() const { return S().locked; }
  void SetLocked(bool value) { Update(W().locked, value, "Locked"); }
  long MaxLength() const { return S().maxLength; }
  void SetMaxLength(long value);
  bool MultiLine() const { return S().multiLine; }
  void SetMultiLine(bool value) { Update(W().multiLine, value, "MultiLine"); }
  bool HideSelection() const { return S().hideSelection; }
  void SetHideSelection(bool value) { Update(W().hideSelection, value, "HideSelection"); }
  const std::string& PasswordChar() const { return S().passwordChar; }
  void SetPasswordChar(std::string value) {
    Update(W().passwordChar, std::move(value), "PasswordChar");
  }
  int Alignment() const { return S().alignment; }
  void SetAlignment(int value) { Update(W().alignment, value, "Alignment"); }
  int BorderStyle() const { return S().borderStyle; }
  void SetBorderStyle(int value) { Update(W().borderStyle, value, "BorderStyle"); }

  // The selection, in characters (bytes of the text); kept inside the text.
  long SelStart() const { return S().selStart; }
  void SetSelStart(long value);
  long SelLength() const { return S().selLength; }
  void SetSelLength(long value);
  std::string SelText() const;
  // Replaces the selection (raises Change).
  void SetSelText(const std::string& value);

  Event<> Change;

  // The user types text at the caret, character by character.
  void UserType(std::string_view text);

 protected:
  void OnKeyAscii(int keyAscii) override;
  void OnKeyCode(int keyCode, int shift) override;

 private:
  void ReplaceSelection(const std::string& with);
};

}  // namespace platform::forms
