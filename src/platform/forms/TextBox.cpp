/*
 * Keeps a text box's text and selection consistent and turns typed characters and Delete into
 * edits. Every edit goes through ReplaceSelection, which puts the caret behind the inserted text,
 * clears the selection and raises Change only when the text really differs. UserType raises
 * KeyPress per character before OnKeyAscii applies it, honouring Locked, MaxLength and MultiLine.
 */
#include "platform/forms/TextBox.h"

#include <algorithm>

#include "platform/automation/AutomationError.h"

namespace platform::forms {

void TextBox::SetText(std::string value) {
  auto& s = W();
  // Setting the same text returns early: no Change, and the selection is kept.
  if (s.text == value) return;
  s.text = std::move(value);
  s.selStart = 0;
  s.selLength = 0;
  NotifyChanged("Text");
  RaiseEvent(Change);
}

void TextBox::SetMaxLength(long value) {
  if (value < 0) automation::Raise(err::kInvalidPropertyValue);
  Update(W().maxLength, value, "MaxLength");
}

void TextBox::SetSelStart(long value) {
  if (value < 0) automation::Raise(err::kInvalidPropertyValue);
  auto& s = W();
  // The start is clamped to the text length: with "abc", SetSelStart(10) gives 3.
  s.selStart = std::min<long>(value, static_cast<long>(s.text.size()));
  s.selLength = 0;
  NotifyChanged("SelStart");
}

void TextBox::SetSelLength(long value) {
  if (value < 0) automation::Raise(err::kInvalidPropertyValue);
  auto& s = W();
  // The length is clamped to what follows the start: with "abcde" and SelStart 2, SetSelLength(9)
  // gives 3.
  s.selLength = std::min<long>(value, static_cast<long>(s.text.size()) - s.selStart);
  NotifyChanged("SelLength");
}

std::string TextBox::SelText() const {
  const auto& s = S();
  return s.text.substr(static_cast<std::size_t>(s.selStart), static_cast<std::size_t>(s.selLength));
}

void TextBox::SetSelText(const std::string& value) {
  ReplaceSelection(value);
}

void TextBox::ReplaceSelection(const std::string& with) {
  auto& s = W();
  std::string text = s.text;
  text.replace(static_cast<std::size_t>(s.selStart), static_cast<std::size_t>(s.selLength), with);
  // The caret moves past the inserted text even when the text ends up unchanged.
  s.selStart += static_cast<long>(with.size());
  s.selLength = 0;
  // Replacing "a" with "a", or removing an empty selection, leaves the text as it was, so only
  // SelStart is reported and Change is not raised.
  if (text == s.text) return NotifyChanged("SelStart");
  s.text = std::move(text);
  NotifyChanged("Text");
  RaiseEvent(Change);
}

void TextBox::UserType(std::string_view text) {
  // Typing reaches only a box that has focus or can take it from the user.
  if (!HasFocus() && !UserFocus()) return;
  for (const char c : text) {
    int ascii = static_cast<unsigned char>(c);
    RaiseEvent(KeyPress, ascii);
    // A KeyPress handler that sets the code to 0 cancels the character, so the text and selection
    // stay as they were.
    if (ascii != 0) OnKeyAscii(ascii);
  }
}

void TextBox::OnKeyAscii(int keyAscii) {
  const auto& s = S();
  // Return in a single-line box, and Escape and Tab in any box, go to the base control's key
  // handling instead of the text.
  if (keyAscii == vbKeyReturn && !s.multiLine) return Control::OnKeyAscii(keyAscii);
  if (keyAscii == vbKeyEscape || keyAscii == vbKeyTab) return Control::OnKeyAscii(keyAscii);
  if (s.locked) return;
  if (keyAscii == vbKeyBack) {
    // Without a selection, Backspace first selects the character before the caret: with the caret
    // at 3 the selection becomes start 2, length 1.
    if (s.selLength == 0 && s.selStart > 0) {
      W().selStart -= 1;
      W().selLength = 1;
    }
    ReplaceSelection("");
    return;
  }
  std::string typed =
      keyAscii == vbKeyReturn ? std::string("\r\n") : std::string(1, static_cast<char>(keyAscii));
  // The selection is taken out before the limit is checked: MaxLength 5, text "abcde" with 2
  // selected and 1 typed gives 5 - 2 + 1 = 4, which is allowed; Return counts as two characters.
  if (s.maxLength > 0 &&
      static_cast<long>(s.text.size()) - s.selLength + static_cast<long>(typed.size()) >
          s.maxLength)
    return;
  ReplaceSelection(typed);
}

void TextBox::OnKeyCode(int keyCode, int /*shift*/) {
  const auto& s = S();
  if (keyCode != vbKeyDelete || s.locked) return;
  if (s.selLength == 0) {
    // Delete at the end of the text with no selection does nothing.
    if (s.selStart >= static_cast<long>(s.text.size())) return;
    W().selLength = 1;
  }
  ReplaceSelection("");
}

}  // namespace platform::forms
