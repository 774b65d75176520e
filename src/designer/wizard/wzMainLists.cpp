// The wizard's field, group-by and write lists (steps 3 to 5).
#include <cstdint>
#include <string>

#include "common/TextLoader.h"
#include "designer/select/Hourglass.h"
#include "designer/wizard/PairedLists.h"
#include "designer/wizard/wzMain.h"
#include "designer/writer/OfficeFieldNames.h"
#include "platform/automation/Conversions.h"
#include "platform/system/Process.h"

namespace designer::wizard {

namespace forms = platform::forms;
using platform::automation::Variant;

namespace {

// The Write marker of a chosen field.
constexpr long kTextWriteMarker = 213;

// lvwDummy's columns after the first.
constexpr int kMarkers = 1;
// These indices must match lvwDummy's columns as built in DesignSteps: props is 1, domaintype is 2
// and digitsafter is 3.
constexpr int kDomainType = 2;
constexpr int kDigitsAfter = 3;
// ListView1's.
constexpr int kFieldDomainType = 1;
// These are ListView1's hidden columns in the order DesignList adds them: domaintype is 1 and
// digitsafter is 2.
constexpr int kFieldDigitsAfter = 2;

// Focusing is skipped when the list cannot take focus, so the moves below can run without a
// focusable list.
void FocusIfReachable(forms::ListView& list) {
  if (list.IsReachable()) list.SetFocus();
}

// The list's current item, if it has one, marked selected.
void SelectCurrentItem(forms::ListView& list) {
  if (forms::ListItem* current = list.SelectedItem()) current->SetSelected(true);
}

// Only the key, text and icons are copied; the tag and subitems are not. The group and write lists
// therefore hold no Office field name, and a field's markers live only in lvwDummy.
void AddCopy(forms::ListView& list, const forms::ListItem& item) {
  list.ListItems().Add({}, item.Key(), item.Text(), item.Icon(), item.SmallIcon());
}

}  // namespace

// Each of the six pairs wires three triggers to the same move: the button's click, the list's
// double-click, and Enter or Space in the list.
void wzMain::WireListEvents() {
  struct Pair {
    forms::ListView& list;
    forms::CommandButton& button;
    void (wzMain::*move)();
    // When set, focusing the list makes its button the default. The write lists leave the default
    // button alone.
    bool makesDefault;
    bool sortsByClickedColumn;
  };
  const Pair pairs[] = {
      {ListView1, cmdSelect, &wzMain::cmdSelect_Click, true, false},
      {ListView2, cmdUnselect, &wzMain::cmdUnselect_Click, true, false},
      {lvwFieldsToGroup, cmdGroupField, &wzMain::cmdGroupField_Click, true, false},
      {lvwGroupedFields, cmdUngroupField, &wzMain::cmdUngroupField_Click, true, false},
      {lvwPropertiesToWrite, cmdWrite, &wzMain::cmdWrite_Click, false, true},
      {lvwWriteProperties, cmdUnwrite, &wzMain::cmdUnwrite_Click, false, true},
  };
  for (const Pair& pair : pairs) {
    On(pair.button.Click, pair.move);
    On(pair.list.DblClick, pair.move);
    // The move is captured by value because pair is a loop variable that ends with each pass.
    pair.list.KeyPress = [this, move = pair.move](int& key) {
      MoveOnEnterOrSpace(key, [this, move] { (this->*move)(); });
    };
    if (pair.makesDefault)
      pair.list.GotFocus = [&button = pair.button] { button.SetDefault(true); };
    pair.list.ColumnClick = [&list = pair.list,
                             byClicked = pair.sortsByClickedColumn](forms::ColumnHeader& header) {
      SortByHeader(list, header, byClicked);
    };
  }
  On(cmdSelectAll.Click, &wzMain::cmdSelectAll_Click);
  On(cmdUnselectAll.Click, &wzMain::cmdUnselectAll_Click);
  // MoveAll selects every item and then runs the single-field move once. WriteAll instead moves
  // the items one at a time.
  cmdGroupAllFields.Click = [this] { MoveAll(lvwFieldsToGroup, &wzMain::cmdGroupField_Click); };
  cmdUngroupAllFields.Click = [this] { MoveAll(lvwGroupedFields, &wzMain::cmdUngroupField_Click); };
  cmdWriteAll.Click = [this] { WriteAll(lvwPropertiesToWrite, lvwWriteProperties, true); };
  cmdUnwriteAll.Click = [this] { WriteAll(lvwWriteProperties, lvwPropertiesToWrite, false); };
}

// --- One chosen field -------------------------------------------------------------------------

void wzMain::AddChosenField(const std::string& key, const std::string& text, int icon) {
  // One key is added to ListView2, both candidate lists and lvwDummy. ListView2's item and
  // lvwDummy's row get the same Office field name in their tags.
  forms::ListItem& chosen = ListView2.ListItems().Add({}, key, text, icon, icon);
  const std::string tag = writer::MakeUniqueFieldName(process(), ListView2.ListItems(), key, text);
  chosen.SetTag(Variant(tag));
  lvwFieldsToGroup.ListItems().Add({}, key, text, icon, icon);
  lvwPropertiesToWrite.ListItems().Add({}, key, text, icon, icon);
  forms::ListItem& dummy = lvwDummy.ListItems().Add({}, key, text, icon, icon);
  dummy.SetTag(Variant(tag));
  // Domain type and digits come from the field's row in ListView1. If the key is not found there,
  // lvwDummy's subitems stay empty.
  if (const forms::ListItem* field = ListView1.ListItems().Find(key)) {
    dummy.SetSubItems(kDomainType, field->SubItems(kFieldDomainType));
    dummy.SetSubItems(kDigitsAfter, field->SubItems(kFieldDigitsAfter));
  }
}

void wzMain::RemoveChosenField(forms::ListItem& item) {
  // The shared pointer keeps the item alive while the other lists drop their copies, up to its own
  // removal from ListView2 at the end.
  const auto keep = item.shared_from_this();
  const std::string key = item.Key();
  // Each removal runs separately under PassOver, so one list's failure does not stop the rest. A
  // list without the key is skipped by the Find check.
  for (forms::ListView* list : {&lvwFieldsToGroup, &lvwGroupedFields, &lvwWriteProperties,
                                &lvwPropertiesToWrite, &lvwDummy})
    PassOver([&] {
      if (forms::ListItem* other = list->ListItems().Find(key)) list->ListItems().Remove(*other);
    });
  PassOver([&] { ListView2.ListItems().Remove(item); });
}

// The key fields that the key-field check adds reach ListView2 without their Office field name;
// they take it from lvwDummy, so that the names of fields chosen later are checked against theirs
// too and no two chosen fields share a name.
void wzMain::TagChosenFields() {
  // Only empty tags are filled, so fields tagged when they were chosen keep their names.
  for (forms::ListItem* chosen : ListView2.ListItems().All())
    if (chosen->Tag().IsEmpty())
      if (const forms::ListItem* dummy = lvwDummy.ListItems().Find(chosen->Key()))
        chosen->SetTag(dummy->Tag());
}

// --- Step 3: the fields -----------------------------------------------------------------------

void wzMain::cmdSelect_Click() {
  // The table's name is taken from the tree's selected node; field "Amount" under node "Orders" is
  // listed as "Amount (Orders)". With no node selected the suffix is " ()".
  const forms::Node* node = TreeView1.SelectedItem();
  const std::string table = node ? node->Text() : std::string();
  MoveSelectedItems(ListView1, [&](const forms::ListItem& field) {
    AddChosenField(field.Key(), field.Text() + " (" + table + ")", field.Icon());
  });
  // If fields remain, the current one is marked selected again, so the next Select has something
  // to take.
  if (ListView1.ListItems().Count() > 0) {
    SelectCurrentItem(ListView1);
    FocusIfReachable(ListView1);
  } else {
    FocusIfReachable(ListView2);
  }
  cmdUnselect.SetEnabled(true);
  cmdUnselectAll.SetEnabled(true);
  UpdateFinish();
  // Next is enabled only while at least one field has been chosen.
  cmdNext.SetEnabled(ListView2.ListItems().Count() > 0);
  forms::ScreenOf(process()).SetMousePointer(forms::vbDefault);
}

// As many Selects as the list has fields at the click, each choosing the field Select leaves
// current.
void wzMain::cmdSelectAll_Click() {
  // The count is taken once, before the loop; five fields give five Select calls.
  const std::int16_t count =
      platform::automation::CInt(Variant(static_cast<std::int32_t>(ListView1.ListItems().Count())));
  for (std::int16_t n = 0; n < count; ++n) {
    cmdSelect_Click();
    FocusIfReachable(ListView1);
  }
}

void wzMain::cmdUnselect_Click() {
  select::Hourglass busy(process());
  PassOver([&] {
    MoveSelectedItems(ListView2, [&](forms::ListItem& chosen) { RemoveChosenField(chosen); });
  });
  PassOver([&] {
    // This runs the tree's node click again for the selected node, as a user click on it would.
    if (forms::Node* node = TreeView1.SelectedItem()) TreeView1_NodeClick(*node);
  });
  PassOver([&] {
    // With no chosen field left, Finish and Next are disabled and focus returns to the field list.
    if (ListView2.ListItems().Count() == 0) {
      cmdFinish.SetEnabled(false);
      cmdNext.SetEnabled(false);
      FocusIfReachable(ListView1);
    } else {
      SelectCurrentItem(ListView2);
      FocusIfReachable(ListView2);
    }
  });
}

void wzMain::cmdUnselectAll_Click() {
  // Clearing lvwDummy with the others also drops every field's Write marker and Office field name.
  for (forms::ListView* list : {&lvwFieldsToGroup, &lvwGroupedFields, &lvwWriteProperties,
                                &lvwPropertiesToWrite, &lvwDummy, &ListView2})
    list->ListItems().Clear();
  for (forms::CommandButton* button : {&cmdUnselect, &cmdUnselectAll, &cmdFinish, &cmdNext})
    button->SetEnabled(false);
  // Expanding the selected node again lists its fields through TreeView1_Expand.
  if (forms::Node* node = TreeView1.SelectedItem()) TreeView1_Expand(*node);
}

// --- Step 4: group by -------------------------------------------------------------------------

void wzMain::cmdGroupField_Click() {
  MoveGroupItems(lvwFieldsToGroup, lvwGroupedFields);
}

void wzMain::cmdUngroupField_Click() {
  MoveGroupItems(lvwGroupedFields, lvwFieldsToGroup);
}

// Grouping is membership of lvwGroupedFields only; lvwDummy stays as it is.
void wzMain::MoveGroupItems(forms::ListView& from, forms::ListView& to) {
  // At Finish only membership in lvwGroupedFields counts: FinishedField adds the Group by marker
  // to each field whose key is found there.
  MoveSelectedItems(from, [&](const forms::ListItem& item) { AddCopy(to, item); });
  UpdateGroupButtons();
  // With the source list empty there is no current item to select or focus.
  if (from.ListItems().Count() == 0) return;
  SelectCurrentItem(from);
  FocusIfReachable(from);
}

void wzMain::MoveAll(forms::ListView& from, void (wzMain::*move)()) {
  select::Hourglass busy(process());
  // Every item is selected first, so a single run of the move takes them all; with four fields
  // left, one cmdGroupField_Click moves all four.
  for (forms::ListItem* item : from.ListItems().All()) item->SetSelected(true);
  (this->*move)();
}

void wzMain::UpdateGroupButtons() {
  const bool toGroup = lvwFieldsToGroup.ListItems().Count() > 0;
  cmdGroupField.SetEnabled(toGroup);
  cmdGroupAllFields.SetEnabled(toGroup);
  const bool grouped = lvwGroupedFields.ListItems().Count() > 0;
  cmdUngroupField.SetEnabled(grouped);
  cmdUngroupAllFields.SetEnabled(grouped);
}

// --- Step 5: fields written back --------------------------------------------------------------

void wzMain::cmdWrite_Click() {
  MoveWriteItems(lvwPropertiesToWrite, lvwWriteProperties, true);
}

void wzMain::cmdUnwrite_Click() {
  MoveWriteItems(lvwWriteProperties, lvwPropertiesToWrite, false);
}

// The field's markers in lvwDummy: the Write marker exactly while it is written back.
void wzMain::MarkWrite(const std::string& key, bool write) {
  // The whole markers subitem is overwritten, so un-writing clears it. The Group by marker is not
  // stored there; FinishedField adds it at Finish.
  if (forms::ListItem* dummy = lvwDummy.ListItems().Find(key))
    dummy->SetSubItems(kMarkers, write ? Text(kTextWriteMarker) : std::string());
}

void wzMain::MoveWriteItems(forms::ListView& from, forms::ListView& to, bool write) {
  MoveSelectedItems(from, [&](const forms::ListItem& item) {
    AddCopy(to, item);
    MarkWrite(item.Key(), write);
  });
  UpdateWriteButtons();
  // Focus stays on the source list while it has items, and otherwise goes to the target. Moving
  // the last item of lvwPropertiesToWrite shows lvwWriteProperties.
  forms::ListView& shown = from.ListItems().Count() == 0 ? to : from;
  FocusIfReachable(shown);
  SelectCurrentItem(shown);
}

// Every field in list order, the first item each time.
void wzMain::WriteAll(forms::ListView& from, forms::ListView& to, bool write) {
  // The loop always takes item 1 because removing it shifts the rest up; with three items, index 1
  // is moved three times.
  auto& items = from.ListItems();
  while (items.Count() > 0) {
    forms::ListItem& first = items.Item(Variant(1L));
    AddCopy(to, first);
    MarkWrite(first.Key(), write);
    items.Remove(first);
  }
  UpdateWriteButtons();
  FocusIfReachable(to);
}

void wzMain::UpdateWriteButtons() {
  const bool toWrite = lvwPropertiesToWrite.ListItems().Count() > 0;
  cmdWrite.SetEnabled(toWrite);
  cmdWriteAll.SetEnabled(toWrite);
  const bool written = lvwWriteProperties.ListItems().Count() > 0;
  cmdUnwrite.SetEnabled(written);
  cmdUnwriteAll.SetEnabled(written);
}

// --- Sorting ----------------------------------------------------------------------------------

// Each click flips the order and shows it on the clicked header. The write lists sort by the
// clicked column (their first header's arrow goes), the others by their first.
void wzMain::SortByHeader(forms::ListView& list, forms::ColumnHeader& header,
                          bool byClickedColumn) {
  // When sorting by the clicked column, the first header's arrow is cleared so only the clicked
  // header shows one. If the first header was clicked, it gets an arrow again at the icon step.
  if (byClickedColumn) list.ColumnHeaders().Item(1L).SetIcon(Variant());
  // The order flips: a descending list becomes ascending, and any other order becomes descending.
  const bool ascending = list.SortOrder() == forms::lvwDescending;
  list.SetSortOrder(ascending ? forms::lvwAscending : forms::lvwDescending);
  header.SetIcon(Variant(ascending ? "Ascending" : "Descending"));
  // The sort key is zero-based while header indices start at 1, so the third header (Index 3)
  // sorts by key 2.
  if (byClickedColumn) list.SetSortKey(static_cast<int>(header.Index() - 1));
  list.SetSorted(true);
}

}  // namespace designer::wizard
