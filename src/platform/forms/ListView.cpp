/*
 * Implements the ListView's item and column collections, its sorting, selection, hit testing and
 * user actions. Each ListItem is owned through a shared_ptr in the view's all_ vector, indexed by
 * key in keys_, and keeps a view_ back pointer that Remove, Clear, RestoreDesign and the
 * destructor set to null, so later use of a removed item raises. Selection lives in each item's
 * selected_ flag plus the view's focused_ pointer, which Select, Remove, SetSelectedItem and
 * FocusArrived keep pointing at an item of the list or null. Drag and drop carries one DataObject
 * from the source's OLEStartDrag through the target's ReceiveDrop to the source's OLECompleteDrag.
 */
#include "platform/forms/ListView.h"

#include <algorithm>
#include <utility>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"

namespace platform::forms {

using automation::Raise;
using automation::Variant;

// --- ListItem ---------------------------------------------------------------------------------

ListView& ListItem::View() const {
  // Every setter calls View() before changing anything, so an item already removed from its list
  // raises and keeps its old values.
  if (!view_) Raise(err::kControlRemoved, {}, "Control has been removed");
  view_->Touch();
  return *view_;
}

void ListItem::Changed() {
  // A removed item sends nothing; SetTag and SetToolTipText do not call this and send no
  // notification.
  if (view_) view_->NotifyChanged("ListItems");
}

void ListItem::SetText(std::string value) {
  View();
  text_ = std::move(value);
  Changed();
}

void ListItem::SetTag(Variant value) {
  View();
  tag_ = std::move(value);
}

void ListItem::SetIcon(int value) {
  View();
  icon_ = value;
  Changed();
}

void ListItem::SetSmallIcon(int value) {
  View();
  smallIcon_ = value;
  Changed();
}

std::string ListItem::SubItems(int index) const {
  const long columns = View().headers_.Count();
  // The first column shows the item text, so with 3 headers the valid indexes are 1 and 2.
  if (index < 1 || index >= columns) Raise(err::kIndexOutOfBounds, {}, "Index out of bounds");
  // subItems_ only grows on writes: with 3 columns and one stored value, SubItems(2) passes the
  // check and reads as "".
  return static_cast<std::size_t>(index) <= subItems_.size()
             ? subItems_[static_cast<std::size_t>(index - 1)]
             : std::string();
}

void ListItem::SetSubItems(int index, std::string value) {
  const long columns = View().headers_.Count();
  if (index < 1 || index >= columns) Raise(err::kIndexOutOfBounds, {}, "Index out of bounds");
  // Grows to index entries so slot index - 1 exists; skipped lower slots become "".
  if (subItems_.size() < static_cast<std::size_t>(index)) subItems_.resize(index);
  subItems_[static_cast<std::size_t>(index - 1)] = std::move(value);
  Changed();
}

void ListItem::SetSelected(bool value) {
  ListView& view = View();
  if (value) {
    // Without MultiSelect, Select clears every other item; either way the item takes the focus.
    view.Select(*this, !view.Raw().multiSelect);
  } else if (selected_) {
    // Clearing the flag leaves focused_ alone, so SelectedItem can still return this unselected
    // item.
    selected_ = false;
    Changed();
  }
}

void ListItem::SetChecked(bool value) {
  View();
  checked_ = value;
  Changed();
}

void ListItem::SetToolTipText(std::string value) {
  View();
  toolTipText_ = std::move(value);
}

void ListItem::SetBold(bool value) {
  View();
  bold_ = value;
  Changed();
}

void ListItem::SetForeColor(long value) {
  View();
  foreColor_ = value;
  Changed();
}

void ListItem::SetGhosted(bool value) {
  View();
  ghosted_ = value;
  Changed();
}

long ListItem::Index() const {
  // A linear search of the list order, 1-based, so it changes whenever Sort or Remove moves items.
  return View().IndexOf(*this);
}

void ListItem::EnsureVisible() {
  View().NotifyChanged("EnsureVisible");
}

// --- ListItems --------------------------------------------------------------------------------

ListItem& ListItemsCollection::Add(std::optional<long> index, std::string key, std::string text,
                                   int icon, int smallIcon) {
  view_.Touch();
  auto& all = view_.all_;
  // Index may be Count + 1 to append: with 3 items, 1 to 4 are accepted.
  if (index && (*index < 1 || *index > static_cast<long>(all.size()) + 1))
    Raise(err::kIndexOutOfBounds, {}, "Index out of bounds");
  // Both checks run before the item exists, so a failing Add leaves the list unchanged.
  if (!key.empty() && Find(key)) Raise(err::kKeyNotUnique, {}, "Key is not unique in collection");
  auto item = std::make_shared<ListItem>();
  item->view_ = &view_;
  item->key_ = std::move(key);
  item->text_ = std::move(text);
  item->icon_ = icon;
  item->smallIcon_ = smallIcon;
  all.insert(index ? all.begin() + (*index - 1) : all.end(), item);
  if (!item->key_.empty()) view_.keys_.Insert(item->key_, item.get());
  // Sorting after the insert can move the new item, so its Index need not equal the index passed
  // in.
  if (view_.Raw().sorted) view_.Sort();
  view_.NotifyChanged("ListItems");
  return *item;
}

ListItem* ListItemsCollection::Find(std::string_view key) const {
  view_.Touch();
  // Items without a key are never put into keys_, so "" never finds one.
  if (key.empty()) return nullptr;
  ListItem* const* found = view_.keys_.Find(key);
  return found ? *found : nullptr;
}

ListItem& ListItemsCollection::Item(const Variant& indexOrKey) const {
  view_.Touch();
  if (indexOrKey.IsString()) {
    ListItem* found = Find(indexOrKey.AsString());
    if (!found) Raise(err::kElementNotFound, {}, "Element not found");
    return *found;
  }
  // An object is returned as it is, whichever list it belongs to; Remove checks view_ afterwards.
  if (indexOrKey.IsObject()) return *indexOrKey.As<ListItem>();
  const long index = automation::CLng(indexOrKey);
  if (index < 1 || index > static_cast<long>(view_.all_.size()))
    Raise(err::kIndexOutOfBounds, {}, "Index out of bounds");
  // Numbers go through CLng and are 1-based.
  return *view_.all_[static_cast<std::size_t>(index - 1)];
}

long ListItemsCollection::Count() const {
  view_.Touch();
  return static_cast<long>(view_.all_.size());
}

void ListItemsCollection::Remove(const Variant& indexOrKey) {
  Remove(Item(indexOrKey));
}

void ListItemsCollection::Remove(ListItem& item) {
  view_.Touch();
  if (item.view_ != &view_) Raise(err::kElementNotFound);
  auto& all = view_.all_;
  // position is 0-based.
  const long position = view_.IndexOf(item) - 1;
  // Holds the item alive past the erase, so its fields can still be cleared and the caller's
  // reference stays valid.
  auto keep = item.shared_from_this();
  all.erase(all.begin() + position);
  if (!item.key_.empty()) view_.keys_.Erase(item.key_);
  item.view_ = nullptr;
  // Example: 5 items with the focus on the fifth (position 4); after the erase 4 remain and min(4,
  // 3) gives the new last item.
  if (view_.focused_ == &item) {
    // The item that takes the removed one's place holds the focus, unselected.
    view_.focused_ =
        all.empty()
            ? nullptr
            : all[std::min<std::size_t>(static_cast<std::size_t>(position), all.size() - 1)].get();
  }
  view_.NotifyChanged("ListItems");
}

void ListItemsCollection::Clear() {
  view_.Touch();
  // RemoveAll detaches every item, so references held elsewhere raise on their next setter.
  view_.RemoveAll();
  view_.NotifyChanged("ListItems");
}

std::vector<ListItem*> ListItemsCollection::All() const {
  view_.Touch();
  std::vector<ListItem*> all;
  for (const auto& item : view_.all_) all.push_back(item.get());
  return all;
}

// --- ColumnHeaders ----------------------------------------------------------------------------

void ColumnHeader::SetIcon(Variant value) {
  icon_ = std::move(value);
  Notify();
}

ColumnHeader& ColumnHeadersCollection::Add(std::optional<long> index, std::string key,
                                           std::string text, std::optional<float> width,
                                           int alignment, Variant icon) {
  // Insert places the header and checks its key; each setter that follows sends its own
  // notification.
  ColumnHeader& header = Insert(index, std::move(key));
  header.SetText(std::move(text));
  if (width) header.SetWidth(*width);
  header.SetAlignment(alignment);
  header.SetIcon(std::move(icon));
  return header;
}

// --- ListView ---------------------------------------------------------------------------------

ListView::ListView(Form& form, std::string name)
    : ControlWith(form, std::move(name)),
      headers_(*this, "ColumnHeaders"),
      designHeaders_(*this, "ColumnHeaders") {}

ListView::~ListView() {
  // Items can outlive the view through shared_ptr; detaching them keeps them from pointing at a
  // destroyed view.
  RemoveAll();
}

void ListView::RemoveAll() {
  for (auto& item : all_) item->view_ = nullptr;
  all_.clear();
  keys_.Clear();
  focused_ = nullptr;
}

void ListView::SaveDesign() {
  ControlWith::SaveDesign();
  // Columns are kept with the design state; items are not.
  designHeaders_.CopyFrom(headers_);
}

void ListView::RestoreDesign() {
  ControlWith::RestoreDesign();
  headers_.CopyFrom(designHeaders_);
  // Restoring brings back the design columns and drops every item.
  RemoveAll();
}

void ListView::CopyFrom(const Control& other) {
  ControlWith::CopyFrom(other);
  // The caller must pass a ListView; the cast does not check.
  headers_.CopyFrom(static_cast<const ListView&>(other).headers_);
}

void ListView::ClearContents() {
  RemoveAll();
}

long ListView::IndexOf(const ListItem& item) const {
  const auto at =
      std::find_if(all_.begin(), all_.end(), [&](const auto& i) { return i.get() == &item; });
  // An item not in the list gives Count + 1, so callers first make sure view_ is this view.
  return static_cast<long>(at - all_.begin()) + 1;
}

ListItem* ListView::SelectedItem() const {
  Touch();
  return focused_;
}

void ListView::SetSelectedItem(ListItem* item) {
  Touch();
  if (!item) {
    // Only the focus is cleared; the items' selected flags stay as they are.
    focused_ = nullptr;
    NotifyChanged("SelectedItem");
    return;
  }
  if (item->view_ != this) Raise(err::kInvalidPropertyValue);
  Select(*item, !Raw().multiSelect);
}

void ListView::Select(ListItem& item, bool only) {
  if (only)
    for (auto& other : all_) other->selected_ = false;
  item.selected_ = true;
  focused_ = &item;
  NotifyChanged("SelectedItem");
}

void ListView::SetMultiSelect(bool value) {
  // Returns when Update returns false or when MultiSelect is turned on; turning it off keeps only
  // the focused item selected.
  if (!Update(W().multiSelect, value, "MultiSelect") || value) return;
  for (auto& item : all_)
    if (item.get() != focused_) item->selected_ = false;
}

void ListView::SetSorted(bool value) {
  // Sets and notifies even when unchanged; setting false keeps the current order.
  W().sorted = value;
  NotifyChanged("Sorted");
  if (value) Sort();
}

void ListView::SetSortKey(int value) {
  // Not checked against the column count: a key past an item's subitems sorts that item as "",
  // ahead of the others in ascending order.
  if (value < 0) Raise(err::kInvalidPropertyValue);
  W().sortKey = value;
  NotifyChanged("SortKey");
  if (Raw().sorted) Sort();
}

void ListView::SetSortOrder(int value) {
  if (value != lvwAscending && value != lvwDescending) Raise(err::kInvalidPropertyValue);
  W().sortOrder = value;
  NotifyChanged("SortOrder");
  if (Raw().sorted) Sort();
}

void ListView::Sort() {
  const int key = Raw().sortKey;
  const bool descending = Raw().sortOrder == lvwDescending;
  const auto textOf = [key](const ListItem& item) {
    if (key == 0) return automation::FoldCase(item.text_);
    const auto k = static_cast<std::size_t>(key);
    return k <= item.subItems_.size() ? automation::FoldCase(item.subItems_[k - 1]) : std::string();
  };
  // Each item's text is folded once, not once per comparison: a list of 100,000 items sorts in
  // time proportional to its comparisons of ready-made keys.
  std::vector<std::pair<std::string, std::shared_ptr<ListItem>>> keyed;
  keyed.reserve(all_.size());
  // The items are moved out, leaving all_ holding nulls until the loop below refills it, so
  // nothing in between may read all_.
  for (auto& item : all_) keyed.emplace_back(textOf(*item), std::move(item));
  // stable_sort keeps equal keys in their earlier order in both directions: keys "b", "a", "a"
  // give the two "a" items in their old order, then "b" when ascending, and "b" first when
  // descending.
  std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
    return descending ? b.first < a.first : a.first < b.first;
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) all_[i] = std::move(keyed[i].second);
  NotifyChanged("ListItems");
}

void ListView::FocusArrived() {
  // The first item gets the focus but is not selected.
  if (!focused_ && !all_.empty()) focused_ = all_.front().get();
}

ListItem* ListView::HitTest(float x, float y) const {
  Touch();
  const auto& s = Raw();
  const long top = s.view == lvwReport && !s.hideColumnHeaders ? kHeaderHeight : 0;
  if (y < top || x < 0) return nullptr;
  // Example: report view with headers shown, y = 600 gives (600 - 285) / 255 = row 1, the second
  // item.
  const auto row = static_cast<std::size_t>((y - top) / kItemHeight);
  if (row >= all_.size()) return nullptr;
  float right = static_cast<float>(Width());
  if (s.view == lvwReport && headers_.Count() > 0) {
    right = 0;
    for (const auto& header : headers_) {
      // Columns 1440 and 1000: x = 2000 hits only with FullRowSelect, where right becomes 2440
      // instead of 1440.
      right += header->Width();
      if (!s.fullRowSelect) break;
    }
  }
  return x < right ? all_[row].get() : nullptr;
}

std::pair<float, float> ListView::PointOf(const ListItem& item) const {
  Touch();
  const auto& s = Raw();
  const long top = s.view == lvwReport && !s.hideColumnHeaders ? kHeaderHeight : 0;
  // Example: report view with headers, item 2 gives y = 285 + 255 + 127 = 667; x is always 60.
  return {60.0f, static_cast<float>(top + (IndexOf(item) - 1) * kItemHeight + kItemHeight / 2)};
}

void ListView::UserClickItem(ListItem& item, int button, int shift) {
  if (!IsReachable() || item.view_ != this) return;
  // The click is dropped when the list cannot take the focus.
  if (!HasFocus() && !UserFocus()) return;
  const auto point = PointOf(item);
  // Holds the item while handlers run; a MouseDown handler that removes it ends the click with no
  // MouseUp or Click.
  auto keep = item.shared_from_this();
  RaiseEvent(MouseDown, button, shift, point.first, point.second);
  if (item.view_ != this) return;
  // Other buttons raise only MouseDown and MouseUp.
  if (button == vbLeftButton) {
    if (Raw().multiSelect && (shift & vbCtrlMask)) {
      item.selected_ = !item.selected_;
      focused_ = &item;
      NotifyChanged("SelectedItem");
    } else {
      Select(item, true);
    }
    RaiseEvent(ItemClick, item);
  }
  RaiseEvent(MouseUp, button, shift, point.first, point.second);
  if (button == vbLeftButton) RaiseEvent(Click);
}

void ListView::UserDblClickItem(ListItem& item) {
  UserClickItem(item);
  // No DblClick when a click handler removed the item.
  if (IsReachable() && item.view_ == this) RaiseEvent(DblClick);
}

void ListView::UserClickColumn(ColumnHeader& header) {
  if (!IsReachable()) return;
  RaiseEvent(ColumnClick, header);
}

void ListView::UserCheckItem(ListItem& item) {
  if (!IsReachable() || item.view_ != this || !Raw().checkboxes) return;
  // The flag toggles before ItemCheck, so the handler reads the new value.
  item.checked_ = !item.checked_;
  NotifyChanged("ListItems");
  auto keep = item.shared_from_this();
  RaiseEvent(ItemCheck, item);
}

bool ListView::ReceiveDrop(DataObject& data, long& effect, float x, float y) {
  // Returns false when the drop is refused, so the source reports no effect.
  if (!IsReachable() || Raw().oleDropMode != vbOLEDropManual) return false;
  RaiseEvent(OLEDragOver, data, effect, vbLeftButton, 0, x, y, vbEnter);
  // OLEDragOver may change effect; setting it to none refuses the drop with no OLEDragDrop.
  if (effect == vbDropEffectNone) return false;
  RaiseEvent(OLEDragDrop, data, effect, vbLeftButton, 0, x, y);
  return true;
}

void ListView::UserDragTo(ListView& target, float x, float y) {
  if (!IsReachable() || Raw().oleDragMode != vbOLEDragAutomatic || !focused_) return;
  DataObject data;
  long allowed = vbDropEffectCopy | vbDropEffectMove;
  RaiseEvent(OLEStartDrag, data, allowed);
  // A handler that clears allowed ends the drag with no OLECompleteDrag.
  if (allowed == vbDropEffectNone) return;
  // Move is preferred when allowed: Copy | Move gives Move, Copy alone gives Copy.
  long effect = allowed & vbDropEffectMove ? vbDropEffectMove : allowed;
  // A refused drop reports none to the source.
  if (!target.ReceiveDrop(data, effect, x, y)) effect = vbDropEffectNone;
  RaiseEvent(OLECompleteDrag, effect);
}

void ListView::UserDrop(DataObject data, long allowedEffects, float x, float y) {
  // The same effect choice as UserDragTo; there is no source to tell the result.
  long effect = allowedEffects & vbDropEffectMove ? vbDropEffectMove : allowedEffects;
  ReceiveDrop(data, effect, x, y);
}

}  // namespace platform::forms
