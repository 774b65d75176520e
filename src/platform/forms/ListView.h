// ListView with its ListItems and ColumnHeaders. A ListItem is an object (held by shared_ptr);
// its Index is its 1-based position as the list shows it, so sorting renumbers the items.
//
// - ListItems.Add(index, key, text, icon, smallIcon); keys are unique without regard to letter
//   case (35602), a missing key raises 35601, an index outside the list 35600. SubItems(i) exist
//   for i from 1 to ColumnHeaders.Count - 1 (35600 otherwise).
// - Sorted: the items are kept in the order of SortKey (0 the item text, k SubItems(k)) and
//   SortOrder, comparing texts without regard to letter case; setting Sorted, SortKey or
//   SortOrder, and adding an item, sort the list again; changing a text does not.
// - SelectedItem is the item that holds the focus; Selected marks the chosen items (several with
//   MultiSelect). When the list gets the focus without a focused item, its first item takes it.
//   When the focused item is removed, the item that takes its place (or the new last one) holds
//   the focus, unselected. Setting SelectedItem focuses and selects the item (with MultiSelect the
//   other selected items stay selected) and raises nothing.
// - Drag and drop: the user drags from a list whose OLEDragMode is automatic (OLEStartDrag sets
//   the allowed effects; 0 refuses) onto a control whose OLEDropMode is manual (OLEDragOver sets
//   the effect, OLEDragDrop receives the data); OLECompleteDrag tells the source the effect.
// - HitTest: report view rows are kItemHeight high below a kHeaderHeight header (none with
//   HideColumnHeaders); an item is hit over its first column (over every column with
//   FullRowSelect). The other views lay the items out in rows the same way, without the header.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/Variant.h"
#include "platform/forms/DataObject.h"
#include "platform/forms/KeyedItems.h"

namespace platform::forms {

inline constexpr int lvwIcon = 0;
inline constexpr int lvwSmallIcon = 1;
inline constexpr int lvwList = 2;
inline constexpr int lvwReport = 3;
inline constexpr int lvwAscending = 0;
inline constexpr int lvwDescending = 1;
inline constexpr int lvwColumnLeft = 0;
inline constexpr int lvwColumnRight = 1;
inline constexpr int lvwColumnCenter = 2;

class ImageList;
class ListView;

class ListItem : public automation::Object {
 public:
  std::string TypeName() const override { return "ListItem"; }

  const std::string& Key() const { return key_; }
  const std::string& Text() const { return text_; }
  void SetText(std::string value);
  const automation::Variant& Tag() const { return tag_; }
  void SetTag(automation::Variant value);
  int Icon() const { return icon_; }
  void SetIcon(int value);
  int SmallIcon() const { return smallIcon_; }
  void SetSmallIcon(int value);
  std::string SubItems(int index) const;
  void SetSubItems(int index, std::string value);
  bool Selected() const { return selected_; }
  void SetSelected(bool value);
  bool Checked() const { return checked_; }
  // Code that checks an item raises no ItemCheck.
  void SetChecked(bool value);
  const std::string& ToolTipText() const { return toolTipText_; }
  void SetToolTipText(std::string value);
  bool Bold() const { return bold_; }
  void SetBold(bool value);
  long ForeColor() const { return foreColor_; }
  void SetForeColor(long value);
  bool Ghosted() const { return ghosted_; }
  void SetGhosted(bool value);
  long Index() const;
  void EnsureVisible();
  bool IsRemoved() const { return view_ == nullptr; }

 private:
  friend class ListView;
  friend class ListItemsCollection;
  ListView& View() const;
  void Changed();

  ListView* view_ = nullptr;
  std::string key_, text_;
  automation::Variant tag_;
  int icon_ = 0, smallIcon_ = 0;
  std::vector<std::string> subItems_;
  bool selected_ = false, checked_ = false, bold_ = false, ghosted_ = false;
  long foreColor_ = vbWindowText;
  std::string toolTipText_;
};

class ListItemsCollection {
 public:
  explicit ListItemsCollection(ListView& view) : view_(view) {}
  ListItemsCollection(const ListItemsCollection&) = delete;
  ListItemsCollection& operator=(const ListItemsCollection&) = delete;

  ListItem& Add(std::optional<long> index = std::nullopt, std::string key = {},
                std::string text = {}, int icon = 0, int smallIcon = 0);
  ListItem& Item(const automation::Variant& indexOrKey) const;
  ListItem& operator()(const automation::Variant& indexOrKey) const { return Item(indexOrKey); }
  // The item with the key, nullptr when there is none.
  ListItem* Find(std::string_view key) const;
  long Count() const;
  void Remove(const automation::Variant& indexOrKey);
  void Remove(ListItem& item);
  void Clear();
  // In list order.
  std::vector<ListItem*> All() const;

 private:
  ListView& view_;
};

class ColumnHeader : public KeyedItem {
 public:
  const std::string& Text() const { return text_; }
  void SetText(std::string value) { Set(text_, std::move(value)); }
  float Width() const { return width_; }
  void SetWidth(float value) { Set(width_, value); }
  int Alignment() const { return alignment_; }
  void SetAlignment(int value) { Set(alignment_, value); }
  // An image of the list's ColumnHeaderIcons, by index or key; Empty or 0 for none.
  const automation::Variant& Icon() const { return icon_; }
  void SetIcon(automation::Variant value);
  long SubItemIndex() const { return Index() - 1; }

 private:
  std::string text_;
  float width_ = 1440;
  int alignment_ = lvwColumnLeft;
  automation::Variant icon_;
};

class ColumnHeadersCollection : public KeyedItems<ColumnHeader> {
 public:
  using KeyedItems::KeyedItems;
  ColumnHeader& Add(std::optional<long> index = std::nullopt, std::string key = {},
                    std::string text = {}, std::optional<float> width = std::nullopt,
                    int alignment = lvwColumnLeft, automation::Variant icon = {});
};

struct ListViewProperties {
  int view = lvwIcon;
  bool multiSelect = false;
  bool sorted = false;
  int sortKey = 0;
  int sortOrder = lvwAscending;
  int labelEdit = 0;
  bool fullRowSelect = false;
  bool hideSelection = true;
  bool checkboxes = false;
  bool hideColumnHeaders = false;
  bool gridLines = false;
  ImageList* columnHeaderIcons = nullptr;
  ImageList* icons = nullptr;
  ImageList* smallIcons = nullptr;
  int oleDragMode = vbOLEDragManual;
  int oleDropMode = vbOLEDropNone;
};

class ListView : public ControlWith<ListViewProperties> {
 public:
  static constexpr long kHeaderHeight = 285;
  static constexpr long kItemHeight = 255;

  ListView(Form& form, std::string name);
  ~ListView() override;
  std::string TypeName() const override { return "ListView"; }
  bool CanTakeFocus() const override { return true; }

  ListItemsCollection& ListItems() { return items_; }
  const ListItemsCollection& ListItems() const { return items_; }
  ColumnHeadersCollection& ColumnHeaders() { return headers_; }
  const ColumnHeadersCollection& ColumnHeaders() const { return headers_; }

  ListItem* SelectedItem() const;
  void SetSelectedItem(ListItem* item);

  int View() const { return S().view; }
  void SetView(int value) { Update(W().view, value, "View"); }
  bool MultiSelect() const { return S().multiSelect; }
  void SetMultiSelect(bool value);
  bool Sorted() const { return S().sorted; }
  void SetSorted(bool value);
  int SortKey() const { return S().sortKey; }
  void SetSortKey(int value);
  int SortOrder() const { return S().sortOrder; }
  void SetSortOrder(int value);
  int LabelEdit() const { return S().labelEdit; }
  void SetLabelEdit(int value) { Update(W().labelEdit, value, "LabelEdit"); }
  bool FullRowSelect() const { return S().fullRowSelect; }
  void SetFullRowSelect(bool value) { Update(W().fullRowSelect, value, "FullRowSelect"); }
  bool HideSelection() const { return S().hideSelection; }
  void SetHideSelection(bool value) { Update(W().hideSelection, value, "HideSelection"); }
  bool Checkboxes() const { return S().checkboxes; }
  void SetCheckboxes(bool value) { Update(W().checkboxes, value, "Checkboxes"); }
  bool HideColumnHeaders() const { return S().hideColumnHeaders; }
  void SetHideColumnHeaders(bool value) {
    Update(W().hideColumnHeaders, value, "HideColumnHeaders");
  }
  bool GridLines() const { return S().gridLines; }
  void SetGridLines(bool value) { Update(W().gridLines, value, "GridLines"); }
  ImageList* ColumnHeaderIcons() const { return S().columnHeaderIcons; }
  void SetColumnHeaderIcons(ImageList* value) {
    Update(W().columnHeaderIcons, value, "ColumnHeaderIcons");
  }
  ImageList* Icons() const { return S().icons; }
  void SetIcons(ImageList* value) { Update(W().icons, value, "Icons"); }
  ImageList* SmallIcons() const { return S().smallIcons; }
  void SetSmallIcons(ImageList* value) { Update(W().smallIcons, value, "SmallIcons"); }
  int OLEDragMode() const { return S().oleDragMode; }
  void SetOLEDragMode(int value) { Update(W().oleDragMode, value, "OLEDragMode"); }
  int OLEDropMode() const { return S().oleDropMode; }
  void SetOLEDropMode(int value) { Update(W().oleDropMode, value, "OLEDropMode"); }

  // The item under (x, y) in the list's twips, nullptr for none.
  ListItem* HitTest(float x, float y) const;
  // A point on the item's first column (for a test's clicks).
  std::pair<float, float> PointOf(const ListItem& item) const;
  void Arrange() { NotifyChanged("Arrange"); }

  Event<ListItem&> ItemClick;
  Event<ListItem&> ItemCheck;
  Event<ColumnHeader&> ColumnClick;
  Event<DataObject&, long& /*allowedEffects*/> OLEStartDrag;
  Event<DataObject&, long& /*effect*/, int /*button*/, int /*shift*/, float /*x*/, float /*y*/,
        int /*state*/>
      OLEDragOver;
  Event<DataObject&, long& /*effect*/, int /*button*/, int /*shift*/, float /*x*/, float /*y*/>
      OLEDragDrop;
  Event<long& /*effect*/> OLECompleteDrag;

  // The user's actions.
  // Clicks an item: MouseDown; the item takes the focus and is selected (with MultiSelect and
  // the Ctrl key it toggles and the others stay); ItemClick; MouseUp; Click.
  void UserClickItem(ListItem& item, int button = vbLeftButton, int shift = 0);
  // Clicks the item and then double-clicks it: DblClick.
  void UserDblClickItem(ListItem& item);
  void UserClickColumn(ColumnHeader& header);
  // Clicks the item's check box: Checked toggles, then ItemCheck.
  void UserCheckItem(ListItem& item);
  // Drags the focused item onto a list (at its point x, y).
  void UserDragTo(ListView& target, float x = 0, float y = 0);
  // Something dragged from outside is dropped on this list.
  void UserDrop(DataObject data, long allowedEffects = vbDropEffectCopy | vbDropEffectMove,
                float x = 0, float y = 0);

 protected:
  void SaveDesign() override;
  void RestoreDesign() override;
  void CopyFrom(const Control& other) override;
  void ClearContents() override;
  void FocusArrived() override;

 private:
  friend class ListItem;
  friend class ListItemsCollection;

  void Sort();
  void Select(ListItem& item, bool only);
  void RemoveAll();
  bool ReceiveDrop(DataObject& data, long& effect, float x, float y);
  long IndexOf(const ListItem& item) const;

  ListItemsCollection items_{*this};
  ColumnHeadersCollection headers_, designHeaders_;
  std::vector<std::shared_ptr<ListItem>> all_;  // list order
  automation::FoldedIndex<ListItem*> keys_;     // the items that have a key
  ListItem* focused_ = nullptr;
};

}  // namespace platform::forms
