// ComboBox and ListBox: a list of texts with ItemData, ListIndex (-1 = nothing chosen) and, when
// Sorted, entries kept in alphabetical order without regard to letter case.
//
// Setting ListIndex raises Click when it changes (code and user alike). ComboBox: setting Text
// raises Change when the text changes; a drop-down list (Style 2) takes only the text of one of
// its entries (383 otherwise) and chooses that entry. A ListBox's Text is its chosen entry's.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace platform::forms {

inline constexpr int vbComboDropdown = 0;
inline constexpr int vbComboSimple = 1;
inline constexpr int vbComboDropdownList = 2;

struct ListEntry {
  std::string text;
  long itemData = 0;
  bool selected = false;  // ListBox with MultiSelect

  bool operator==(const ListEntry&) const = default;
};

struct ListProperties {
  std::vector<ListEntry> entries;
  int listIndex = -1;
  int newIndex = -1;
  bool sorted = false;
  int style = 0;
  int multiSelect = 0;  // ListBox: 0 none, 1 simple, 2 extended
  std::string text;     // ComboBox: the edit text
  long selStart = 0, selLength = 0;
  int topIndex = 0;
};

// What ComboBox and ListBox share.
class ListControl : public ControlWith<ListProperties> {
 public:
  bool CanTakeFocus() const override { return true; }

  // AddItem: at index, or at the end (sorted position when Sorted). 5 for an index past the end.
  void AddItem(std::string text, std::optional<int> index = std::nullopt);
  // 5 for an index outside the list.
  void RemoveItem(int index);
  void Clear();
  long ListCount() const { return static_cast<long>(S().entries.size()); }
  // List(i): "" for an index outside the list.
  std::string List(int index) const;
  void SetList(int index, std::string text);
  long ItemData(int index) const;
  void SetItemData(int index, long value);
  int ListIndex() const { return S().listIndex; }
  // -1 chooses nothing; 380 outside -1 .. ListCount - 1.
  void SetListIndex(int value);
  // The index the last AddItem put its entry at.
  int NewIndex() const { return S().newIndex; }
  bool Sorted() const { return S().sorted; }
  void SetSorted(bool value) { Update(W().sorted, value, "Sorted"); }
  int Style() const { return S().style; }
  void SetStyle(int value) { Update(W().style, value, "Style"); }
  int TopIndex() const { return S().topIndex; }
  void SetTopIndex(int value) { Update(W().topIndex, value, "TopIndex"); }

  // The user chooses an entry (focus first, then ListIndex and its Click).
  void UserSelect(int index);

 protected:
  using ControlWith::ControlWith;
  void ClearContents() override;
  virtual void ListIndexChanged() {}
  const ListEntry& EntryAt(int index) const;
};

class ComboBox : public ListControl {
 public:
  ComboBox(Form& form, std::string name) : ListControl(form, std::move(name)) {}
  std::string TypeName() const override { return "ComboBox"; }

  // The edit text (Style 0, 1) or the chosen entry's text (Style 2).
  std::string Text() const;
  void SetText(std::string value);
  long SelStart() const { return S().selStart; }
  void SetSelStart(long value);
  long SelLength() const { return S().selLength; }
  void SetSelLength(long value);

  Event<> Change;

  // The user types into the edit part (Style 0 and 1), as into a TextBox (TextBox.h): a refused
  // key changes nothing, a typed character replaces the selection with the caret behind it before
  // Change, Backspace and Delete take the selection or one character away.
  void UserType(std::string_view text);

 protected:
  void ListIndexChanged() override;
  void OnKeyAscii(int keyAscii) override;
  void OnKeyCode(int keyCode, int shift) override;

 private:
  // The edit text replaced by the user, the caret set before Change is raised.
  void EditText(std::string text, long caret);
};

class ListBox : public ListControl {
 public:
  ListBox(Form& form, std::string name) : ListControl(form, std::move(name)) {}
  std::string TypeName() const override { return "ListBox"; }

  std::string Text() const;
  int MultiSelect() const { return S().multiSelect; }
  void SetMultiSelect(int value) { Update(W().multiSelect, value, "MultiSelect"); }
  bool Selected(int index) const;
  void SetSelected(int index, bool value);
  long SelCount() const;

 protected:
  void ListIndexChanged() override;
};

}  // namespace platform::forms
