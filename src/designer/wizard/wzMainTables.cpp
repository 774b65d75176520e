// The wizard's tables step (2) and the events of step 3's table tree.
#include <memory>
#include <string>
#include <string_view>

#include "designer/select/Hourglass.h"
#include "designer/wizard/PairedLists.h"
#include "designer/wizard/SelectedTable.h"
#include "designer/wizard/frmTableSelect.h"
#include "designer/wizard/wzMain.h"
#include "designer/writer/WriterState.h"
#include "model/DictionaryTree.h"
#include "model/KeyPath.h"
#include "model/Tree.h"
#include "platform/automation/AutomationError.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace designer::wizard {

namespace forms = platform::forms;
using platform::automation::AutomationError;
using platform::automation::Variant;

namespace {

constexpr int kStepTables = 2;
constexpr int kRootImage = 1;

// The recently used tables, shared with the field selection dialog's Add Table.
constexpr std::string_view kApp = "Marrowby";
constexpr std::string_view kRecentSection = "frmAdd";
constexpr std::string_view kLastUsedSection = "LastUsedTable";
constexpr std::string_view kLastUsedKey = "1";
// Keys of the same section that are no tables.
constexpr std::string_view kNotTables[] = {"Column1Width", "Column2Width", "Column3Width"};

bool IsTable(std::string_view key) {
  for (auto other : kNotTables)
    if (key == other) return false;
  return true;
}

// What a recorded table is shown as.
std::string Shown(const std::string& code, const std::string& description) {
  return description.empty() ? code : description;
}

std::string CodeOf(const forms::ListItem& item) {
  return item.Tag().AsString();
}

forms::ListItem& AddTableItem(forms::ListView& list, const std::string& text,
                              const std::string& code) {
  forms::ListItem& item = list.ListItems().Add({}, text, text);
  item.SetTag(Variant(code));
  return item;
}

}  // namespace

void wzMain::WireTableEvents() {
  On(cmdAddSingle.Click, &wzMain::cmdAddSingle_Click);
  On(cmdRemoveSingle.Click, &wzMain::cmdRemoveSingle_Click);
  On(cmdRemoveAll.Click, &wzMain::cmdRemoveAll_Click);
  On(cmdMore.Click, &wzMain::cmdMore_Click);
  On(lvwTables.DblClick, &wzMain::cmdAddSingle_Click);
  lvwTables.KeyPress = [this](int& key) {
    MoveOnEnterOrSpace(key, [this] { cmdAddSingle_Click(); });
  };
  On(lvwTables.KeyUp, &wzMain::lvwTables_KeyUp);
  On(lvwTables.ColumnClick, &wzMain::lvwTables_ColumnClick);
  lvwTables.GotFocus = [this] { cmdAddSingle.SetDefault(true); };
  lvwTables.LostFocus = [this] { cmdNext.SetDefault(true); };
  On(lvwSelectedTables.DblClick, &wzMain::cmdRemoveSingle_Click);
  lvwSelectedTables.KeyPress = [this](int& key) {
    MoveOnEnterOrSpace(key, [this] { cmdRemoveSingle_Click(); });
  };
  lvwSelectedTables.GotFocus = [this] { cmdRemoveSingle.SetDefault(true); };
  lvwSelectedTables.LostFocus = [this] { cmdNext.SetDefault(true); };
  On(TreeView1.Expand, &wzMain::TreeView1_Expand);
  On(TreeView1.NodeClick, &wzMain::TreeView1_NodeClick);
  TreeView1.GotFocus = [this] {
    for (forms::CommandButton* button : {&cmdSelect, &cmdUnselect, &cmdNext})
      button->SetDefault(false);
  };
}

// --- The fill ---------------------------------------------------------------------------------

void wzMain::FillTableLists() {
  const std::string& groupTable = process().State<writer::WriterState>().GroupTable;
  PassOver([&] {
    for (const auto& root : process().State<model::Tree>().RootNodes()) {
      if (!groupTable.empty() && groupTable != root->QarnTable) continue;
      const std::string key = model::RootKey(root->QarnTable);
      if (TreeView1.Nodes().Find(key)) continue;
      PassOver([&] { AddTableItem(lvwSelectedTables, root->Description, root->QarnTable); });
      PassOver([&] {
        model::AddTreeNodeWithPlaceholder(TreeView1, kRootImage, root->Description, key,
                                          forms::tvwLast, nullptr);
      });
    }
  });
  PassOver([&] { lvwTables.ListItems().Clear(); });
  PassOver([&] { ListRecordedTables(); });
  UpdateTableButtons();
}

void wzMain::ListRecordedTables() {
  for (const auto& [code, description] :
       machine().settings().GetAllSettings(kApp, kRecentSection)) {
    if (!IsTable(code)) continue;
    const std::string text = Shown(code, description);
    if (lvwSelectedTables.ListItems().Find(text) || lvwTables.ListItems().Find(text)) continue;
    PassOver([&, &code = code] { AddTableItem(lvwTables, text, code).SetSubItems(1, code); });
  }
}

void wzMain::UpdateTableButtons() {
  auto& frame = WizardFrame[kStepTables];
  if (!process().State<writer::WriterState>().GroupTable.empty()) {
    frame.SetEnabled(false);
    return;
  }
  frame.SetEnabled(true);
  cmdAddSingle.SetEnabled(lvwTables.ListItems().Count() > 0);
  const bool anySelected = lvwSelectedTables.ListItems().Count() > 0;
  cmdRemoveSingle.SetEnabled(anySelected);
  cmdRemoveAll.SetEnabled(anySelected);
}

// --- The moves --------------------------------------------------------------------------------

// A table the model does not offer under its root key yet becomes a root table of its own; the
// tree gets its root unless it has it.
void wzMain::AddRootTable(const std::string& code, const std::string& description) {
  const std::string key = model::RootKey(code);
  auto& tree = process().State<model::Tree>();
  if (!tree.GetRootNode(key)) {
    auto root = std::make_shared<model::RootNode>();
    root->QarnTable = code;
    root->Description = description;
    tree.AddRootNode(root, key);
  }
  if (!TreeView1.Nodes().Find(key))
    model::AddTreeNodeWithPlaceholder(TreeView1, kRootImage, description, key, forms::tvwLast,
                                      nullptr);
}

// Back to the left, without the record's code: the tree loses the table's root and all below it.
void wzMain::ReturnTable(const forms::ListItem& item) {
  const std::string code = CodeOf(item);
  PassOver([&] { AddTableItem(lvwTables, item.Text(), code); });
  PassOver([&] { TreeView1.Nodes().Remove(Variant(model::RootKey(code))); });
}

// The list's current item scrolled into view, the list focused and the item selected.
void wzMain::ShowCurrentItem(forms::ListView& list) {
  forms::ListItem* current = list.SelectedItem();
  if (current) PassOver([&] { current->EnsureVisible(); });
  PassOver([&] { list.SetFocus(); });
  current = list.SelectedItem();
  if (current) PassOver([&] { current->SetSelected(true); });
}

void wzMain::cmdAddSingle_Click() {
  select::Hourglass busy(process());
  MoveSelectedItems(lvwTables, [&](const forms::ListItem& item) {
    const std::string code = CodeOf(item);
    PassOver([&] { AddTableItem(lvwSelectedTables, item.Text(), code); });
    PassOver([&] { AddRootTable(code, item.Text()); });
  });
  UpdateTableButtons();
  ShowCurrentItem(lvwTables.ListItems().Count() > 0 ? lvwTables : lvwSelectedTables);
  cmdNext.SetEnabled(true);
}

void wzMain::cmdRemoveSingle_Click() {
  select::Hourglass busy(process());
  MoveSelectedItems(lvwSelectedTables, [&](const forms::ListItem& item) { ReturnTable(item); });
  UpdateTableButtons();
  const bool anyLeft = lvwSelectedTables.ListItems().Count() > 0;
  ShowCurrentItem(anyLeft ? lvwSelectedTables : lvwTables);
  cmdNext.SetEnabled(anyLeft);
}

void wzMain::cmdRemoveAll_Click() {
  select::Hourglass busy(process());
  for (const forms::ListItem* item : lvwSelectedTables.ListItems().All()) ReturnTable(*item);
  lvwSelectedTables.ListItems().Clear();
  UpdateTableButtons();
  cmdNext.SetEnabled(false);
}

// --- The record of recently used tables -------------------------------------------------------

void wzMain::cmdMore_Click() {
  forms::DefaultInstance<frmTableSelect>(process())->Show(forms::vbModal);
  const TableChoice choice = process().State<TableChoice>();
  if (choice.SelectedTable.empty()) return;
  auto& settings = machine().settings();
  settings.SaveSetting(kApp, kLastUsedSection, kLastUsedKey, choice.SelectedTable);
  settings.SaveSetting(kApp, kRecentSection, choice.SelectedTable, choice.SelectedTableDescription);
  FillTableLists();
  if (forms::ListItem* current = lvwTables.SelectedItem()) current->SetSelected(false);
  forms::ListItem* chosen =
      lvwTables.ListItems().Find(Shown(choice.SelectedTable, choice.SelectedTableDescription));
  if (!chosen) return;
  lvwTables.SetSelectedItem(chosen);
  chosen->EnsureVisible();
  PassOver([&] { lvwTables.SetFocus(); });
}

// Delete takes the current table off the record; the item before it (the first when it was the
// first) becomes current. A table that came back from the right and was never recorded has no
// code to delete: nothing changes (an empty key would name the whole section).
void wzMain::lvwTables_KeyUp(int& keyCode, int) {
  if (keyCode != forms::vbKeyDelete) return;
  try {
    forms::ListItem* current = lvwTables.SelectedItem();
    if (!current) return;
    const long position = current->Index();
    const std::string code = current->SubItems(1);
    if (code.empty()) return;
    machine().settings().DeleteSetting(kApp, kRecentSection, code);
    FillTableLists();
    forms::ListItem& shown = lvwTables.ListItems().Item(Variant(position > 1 ? position - 1 : 1L));
    lvwTables.SetSelectedItem(&shown);
    shown.EnsureVisible();
    lvwTables.SetFocus();
  } catch (const AutomationError&) {
  }
}

// Each click sorts the other way round, by the description, with no arrow on the header.
void wzMain::lvwTables_ColumnClick(forms::ColumnHeader&) {
  lvwTables.SetSortOrder(lvwTables.SortOrder() == forms::lvwDescending ? forms::lvwAscending
                                                                       : forms::lvwDescending);
  lvwTables.SetSorted(true);
}

// --- Step 3's tree ----------------------------------------------------------------------------

void wzMain::TreeView1_Expand(forms::Node& node) {
  select::Hourglass busy(process());
  model::ExpandOnDemand(TreeView1, node);
  model::ListNodeFields(*this, &node);
  node.SetSelected(true);
}

void wzMain::TreeView1_NodeClick(forms::Node& node) {
  select::Hourglass busy(process());
  model::ListNodeFields(*this, &node);
}

}  // namespace designer::wizard
