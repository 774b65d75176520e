/*
 * Implements the entry list shared by ListBox and ComboBox: each entry has text, item data and a
 * selection flag, with a 0-based ListIndex (-1 for none) and NewIndex. Changes are written through
 * W() and reported with NotifyChanged. Every change of ListIndex calls the virtual
 * ListIndexChanged. Through it ComboBox copies the chosen text into its edit text, and a
 * multi-select ListBox marks the entry selected. ComboBox also edits its text by typed keys, caret
 * and selection, raising Change.
 */
#include "platform/forms/ListControls.h"

#include <algorithm>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"

namespace platform::forms {

using automation::Raise;
namespace aerr = automation::err;

void ListControl::AddItem(std::string text, std::optional<int> index) {
  auto& s = W();
  const int count = static_cast<int>(s.entries.size());
  int at = count;
  // An explicit index may be 0 to count, where count appends.
  if (index) {
    if (*index < 0 || *index > count) Raise(aerr::kInvalidProcedureCall);
    at = *index;
  } else if (s.sorted) {
    // A sorted list inserts after every entry equal to the new text without regard to case.
    // Example: entries "apple" and "Banana", adding "banana" gives at = 2.
    const std::string folded = automation::FoldCase(text);
    at = static_cast<int>(std::upper_bound(s.entries.begin(), s.entries.end(), folded,
                                           [](const std::string& key, const ListEntry& entry) {
                                             return key < automation::FoldCase(entry.text);
                                           }) -
                          s.entries.begin());
  }
  s.entries.insert(s.entries.begin() + at, ListEntry{std::move(text)});
  // The choice keeps its entry. Example: ListIndex 2, insert at 1, so ListIndex becomes 3 with no
  // ListIndexChanged.
  if (s.listIndex >= at) ++s.listIndex;
  s.newIndex = at;
  NotifyChanged("List");
}

void ListControl::RemoveItem(int index) {
  auto& s = W();
  if (index < 0 || index >= static_cast<int>(s.entries.size())) Raise(aerr::kInvalidProcedureCall);
  s.entries.erase(s.entries.begin() + index);
  // Removing the chosen entry clears the choice; removing an earlier one shifts it down. No Click
  // is raised.
  if (s.listIndex == index) {
    s.listIndex = -1;
    ListIndexChanged();
  } else if (s.listIndex > index) {
    --s.listIndex;
  }
  NotifyChanged("List");
}

void ListControl::Clear() {
  auto& s = W();
  s.entries.clear();
  const bool hadChoice = s.listIndex != -1;
  s.listIndex = -1;
  // ListIndexChanged runs only when an entry was chosen before.
  if (hadChoice) ListIndexChanged();
  NotifyChanged("List");
}

// Unlike Clear, empties through Raw() with no notification or ListIndexChanged, and resets
// NewIndex too.
void ListControl::ClearContents() {
  Raw().entries.clear();
  Raw().listIndex = -1;
  Raw().newIndex = -1;
}

// Raises for an index outside 0 to count-1. The setters call it only for this check, before taking
// W().
const ListEntry& ListControl::EntryAt(int index) const {
  const auto& s = S();
  if (index < 0 || index >= static_cast<int>(s.entries.size())) Raise(err::kInvalidPropertyValue);
  return s.entries[static_cast<std::size_t>(index)];
}

std::string ListControl::List(int index) const {
  const auto& s = S();
  // An out-of-range index gives empty text instead of raising.
  if (index < 0 || index >= static_cast<int>(s.entries.size())) return {};
  return s.entries[static_cast<std::size_t>(index)].text;
}

void ListControl::SetList(int index, std::string text) {
  EntryAt(index);
  W().entries[static_cast<std::size_t>(index)].text = std::move(text);
  NotifyChanged("List");
}

long ListControl::ItemData(int index) const {
  return EntryAt(index).itemData;
}

void ListControl::SetItemData(int index, long value) {
  EntryAt(index);
  W().entries[static_cast<std::size_t>(index)].itemData = value;
  NotifyChanged("ItemData");
}

void ListControl::SetListIndex(int value) {
  auto& s = W();
  // -1 is accepted. Setting the same index returns before ListIndexChanged, the notification and
  // Click.
  if (value < -1 || value >= static_cast<int>(s.entries.size())) Raise(err::kInvalidPropertyValue);
  if (s.listIndex == value) return;
  s.listIndex = value;
  ListIndexChanged();
  NotifyChanged("ListIndex");
  RaiseEvent(Click);
}

void ListControl::UserSelect(int index) {
  // Ignored unless the control has focus or can take it. An out-of-range index is passed over
  // silently.
  if (!HasFocus() && !UserFocus()) return;
  if (index < 0 || index >= static_cast<int>(Raw().entries.size())) return;
  SetListIndex(index);
}

std::string ComboBox::Text() const {
  const auto& s = S();
  // In dropdown-list style the text is the chosen entry's text; other styles keep their own edit
  // text.
  if (s.style == vbComboDropdownList)
    return s.listIndex < 0 ? std::string() : s.entries[static_cast<std::size_t>(s.listIndex)].text;
  return s.text;
}

void ComboBox::SetText(std::string value) {
  auto& s = W();
  // The first entry that matches without regard to case is chosen. With no match, the read-only
  // error is raised.
  if (s.style == vbComboDropdownList) {
    const auto found = std::find_if(s.entries.begin(), s.entries.end(), [&](const ListEntry& e) {
      return automation::EqualsIgnoreCase(e.text, value);
    });
    if (found == s.entries.end()) Raise(err::kPropertyReadOnly);
    SetListIndex(static_cast<int>(found - s.entries.begin()));
    return;
  }
  if (s.text == value) return;
  EditText(std::move(value), 0);
}

void ComboBox::EditText(std::string text, long caret) {
  auto& s = W();
  // The caret is clamped to the new text. Unchanged text reports only SelStart.
  s.selStart = std::clamp<long>(caret, 0, static_cast<long>(text.size()));
  s.selLength = 0;
  if (s.text == text) return NotifyChanged("SelStart");
  s.text = std::move(text);
  // Edited text that no longer matches the chosen entry clears ListIndex without ListIndexChanged
  // or Click.
  if (s.listIndex >= 0 && s.entries[static_cast<std::size_t>(s.listIndex)].text != s.text) {
    s.listIndex = -1;
    NotifyChanged("ListIndex");
  }
  NotifyChanged("Text");
  RaiseEvent(Change);
}

void ComboBox::SetSelStart(long value) {
  auto& s = W();
  s.selStart = std::clamp<long>(value, 0, static_cast<long>(s.text.size()));
  s.selLength = 0;
  NotifyChanged("SelStart");
}

void ComboBox::SetSelLength(long value) {
  auto& s = W();
  // Example: text of 10 characters with SelStart 4 allows at most 6.
  s.selLength = std::clamp<long>(value, 0, static_cast<long>(s.text.size()) - s.selStart);
  NotifyChanged("SelLength");
}

void ComboBox::ListIndexChanged() {
  auto& s = Raw();
  if (s.style != vbComboDropdownList && s.listIndex >= 0) {
    s.text = s.entries[static_cast<std::size_t>(s.listIndex)].text;
    NotifyChanged("Text");
  }
}

void ComboBox::UserType(std::string_view text) {
  if (!HasFocus() && !UserFocus()) return;
  for (const char c : text) {
    int ascii = static_cast<unsigned char>(c);
    // Only a code that is still non-zero after KeyPress is applied to the text.
    RaiseEvent(KeyPress, ascii);
    if (ascii != 0) OnKeyAscii(ascii);
  }
}

void ComboBox::OnKeyAscii(int keyAscii) {
  auto& s = S();
  // Return, Escape and Tab, and every key in dropdown-list style, go to Control's handling.
  if (keyAscii == vbKeyReturn || keyAscii == vbKeyEscape || keyAscii == vbKeyTab ||
      s.style == vbComboDropdownList)
    return Control::OnKeyAscii(keyAscii);
  std::string text = s.text;
  const auto start = static_cast<std::size_t>(s.selStart);
  const auto length = static_cast<std::size_t>(s.selLength);
  long caret = s.selStart;
  if (keyAscii == vbKeyBack) {
    if (length > 0)
      text.erase(start, length);
    else if (start > 0)
      text.erase(--caret, 1);
  } else {
    // Example: "abcd" with SelStart 1 and SelLength 2, typing 'x' gives "axd" with the caret at 2.
    text.replace(start, length, 1, static_cast<char>(keyAscii));
    ++caret;
  }
  EditText(std::move(text), caret);
}

void ComboBox::OnKeyCode(int keyCode, int /*shift*/) {
  const auto& s = S();
  // Delete removes the selection, or else the character after the caret; at the end nothing
  // happens.
  if (keyCode != vbKeyDelete || s.style == vbComboDropdownList) return;
  const auto start = static_cast<std::size_t>(s.selStart);
  if (s.selLength == 0 && start >= s.text.size()) return;
  std::string text = s.text;
  text.erase(start, s.selLength > 0 ? static_cast<std::size_t>(s.selLength) : 1);
  EditText(std::move(text), s.selStart);
}

std::string ListBox::Text() const {
  const auto& s = S();
  return s.listIndex < 0 ? std::string() : s.entries[static_cast<std::size_t>(s.listIndex)].text;
}

bool ListBox::Selected(int index) const {
  const auto& s = S();
  // In single-select any index is accepted, and only ListIndex counts as selected.
  if (s.multiSelect == 0) return index == s.listIndex;
  return EntryAt(index).selected;
}

void ListBox::SetSelected(int index, bool value) {
  EntryAt(index);
  auto& s = W();
  // In single-select the call maps to ListIndex; deselecting an entry that is not chosen does
  // nothing.
  if (s.multiSelect == 0) {
    if (value)
      SetListIndex(index);
    else if (s.listIndex == index)
      SetListIndex(-1);
    return;
  }
  // In multi-select, Click is raised even when the flag already had this value.
  s.entries[static_cast<std::size_t>(index)].selected = value;
  NotifyChanged("Selected");
  RaiseEvent(Click);
}

long ListBox::SelCount() const {
  const auto& s = S();
  if (s.multiSelect == 0) return s.listIndex >= 0 ? 1 : 0;
  return static_cast<long>(std::count_if(s.entries.begin(), s.entries.end(),
                                         [](const ListEntry& e) { return e.selected; }));
}

void ListBox::ListIndexChanged() {
  auto& s = Raw();
  // The flag is only ever set here, never cleared.
  if (s.multiSelect != 0 && s.listIndex >= 0)
    s.entries[static_cast<std::size_t>(s.listIndex)].selected = true;
}

}  // namespace platform::forms
