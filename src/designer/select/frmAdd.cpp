/*
 * A modal dialog that offers recently used ERP tables and adds the chosen one as a root of the
 * main form's table tree. The recent list lives in the settings store, keyed by table code, and
 * ListRecentTables rebuilds it after each change (More Tables, Delete). OK and a double-click both
 * run CheckAndAddSelectedTable. That method reads the permission, then calls AddRootTable, which
 * updates the model tree and the tree view reached through Main(), and finally unloads the form.
 * Steps after the model update run under Step, so one failure does not stop the rest.
 */
#include "designer/select/frmAdd.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "common/DialogFont.h"
#include "common/TextLoader.h"
#include "designer/select/Hourglass.h"
#include "designer/select/frmMain.h"
#include "designer/wizard/SelectedTable.h"
#include "designer/wizard/frmTableSelect.h"
#include "erp/QarnProtocol.h"
#include "erp/QarnTemplate.h"
#include "model/DesignerContext.h"
#include "model/DictionaryTree.h"
#include "model/KeyPath.h"
#include "model/Tree.h"
#include "platform/automation/Conversions.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace designer::select {

namespace forms = platform::forms;
using platform::automation::AutomationError;
using platform::automation::Variant;

namespace {

constexpr std::string_view kApp = "Marrowby";
constexpr std::string_view kSection = "frmAdd";
constexpr std::string_view kLastUsedSection = "LastUsedTable";
constexpr std::string_view kLastUsedKey = "1";
constexpr std::string_view kColumnWidthKeys[] = {"Column1Width", "Column2Width", "Column3Width"};

// The description the ERP gives a table it does not know.
constexpr std::string_view kUnknownTable = "Error";

// Permissions of ReadTableDescription.
constexpr std::int16_t kRefused = 1;
constexpr std::int16_t kWarning = 2;

// Root images: Excel's roots are plain roots, Word's are read as repeating tables.
constexpr int kExcelRootImage = 1;
constexpr int kWordRootImage = 4;

constexpr long kTextCaption = 163;
constexpr long kTextMoreTables = 103;
constexpr long kTextOK = 104;
constexpr long kTextCancel = 105;
constexpr long kTextNameHeader = 133;
constexpr long kTextCodeHeader = 134;
constexpr long kTextTableTitle = 166;
constexpr long kTextRefused = 235;
constexpr long kTextWarning = 236;

// Column width keys share the section with the table codes, so the listing skips them by name.
bool IsColumnWidthKey(std::string_view key) {
  for (auto widthKey : kColumnWidthKeys)
    if (key == widthKey) return true;
  return false;
}

// A width as the runtime writes a single-precision number: seven significant digits.
std::string SingleText(float value, const platform::automation::LocaleInfo& locale) {
  char digits[32];
  // Example: a width of 1234.5677f prints as '1234.568', which is then formatted for the machine's
  // locale.
  std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(value));
  return platform::automation::FormatNumber(std::strtod(digits, nullptr), locale);
}

// One step of a sequence whose failures are passed over: the next step runs.
template <class F>
void Step(F&& step) {
  // Only automation errors are swallowed; any other exception still leaves the sequence.
  try {
    step();
  } catch (const AutomationError&) {
  }
}

}  // namespace

frmAdd::frmAdd(platform::system::Process& process) : Form(process, "frmAdd") {
  // These English captions are replaced by the resource texts in Form_Load.
  SetCaption("Add Table");
  SetBorderStyle(forms::vbFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(forms::vbStartUpOwner);
  SetClientSize(5685, 3225);
  lvwTables.Move(120, 120, 5415, 2535);
  lvwTables.SetView(forms::lvwReport);
  lvwTables.ColumnHeaders().Add({}, {}, "Table", 3495);
  lvwTables.ColumnHeaders().Add({}, {}, "Code", 1800);
  cmdMoreTables.Move(120, 2760, 1695, 375);
  cmdMoreTables.SetCaption("More Tables...");
  cmdOK.Move(3000, 2760, 1215, 375);
  cmdOK.SetCaption("OK");
  cmdOK.SetDefault(true);
  cmdCancel.Move(4320, 2760, 1215, 375);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);

  On(cmdOK.Click, &frmAdd::CheckAndAddSelectedTable);
  On(lvwTables.DblClick, &frmAdd::CheckAndAddSelectedTable);
  On(cmdMoreTables.Click, &frmAdd::ChooseInBrowser);
  On(cmdCancel.Click, &frmAdd::cmdCancel_Click);
  On(lvwTables.KeyUp, &frmAdd::lvwTables_KeyUp);
  On(lvwTables.ColumnClick, &frmAdd::lvwTables_ColumnClick);
}

forms::Form& frmAdd::Main() {
  // A MainForm that is unset or already destroyed falls back to the default instance.
  if (auto main = MainForm.lock()) return *main;
  return *forms::DefaultInstance<frmMain>(process());
}

void frmAdd::Form_Load() {
  // The hourglass covers the whole load, including one ERP description read per recent table.
  Hourglass busy(process());
  common::ApplyDialogFont(*this);
  ListRecentTables();
  const auto text = [this](long number) { return common::GetResourceString(process(), number); };
  SetCaption(text(kTextCaption));
  cmdMoreTables.SetCaption(text(kTextMoreTables));
  cmdOK.SetCaption(text(kTextOK));
  cmdCancel.SetCaption(text(kTextCancel));
  auto& headers = lvwTables.ColumnHeaders();
  headers.Item(1).SetText(text(kTextNameHeader));
  headers.Item(2).SetText(text(kTextCodeHeader));
  lvwTables.SetColumnHeaderIcons(&Main().Controls<forms::ImageList>("ImageList2"));
  headers.Item(1).SetIcon(Variant("Ascending"));
  headers.Item(2).SetIcon(Variant());
}

// The recent tables in the order the settings store keeps them, each described as the ERP
// describes it now. A description that cannot be read leaves the name empty, as for a table the
// ERP does not know: the name of another table must not stand beside this code.
void frmAdd::ListRecentTables() {
  lvwTables.ListItems().Clear();
  // The stored value is not used here: the shown description always comes from a fresh ERP read.
  for (const auto& [code, value] : machine().settings().GetAllSettings(kApp, kSection)) {
    if (IsColumnWidthKey(code)) continue;
    std::string description;
    std::int16_t permission = 0;
    if (!erp::Qarn::ReadTableDescription(process(), code, description, permission) ||
        description == kUnknownTable)
      description.clear();
    // The code serves both as the row's key, which ChooseInBrowser passes to Find, and as
    // SubItems(1), which the handlers read back.
    auto& row = lvwTables.ListItems().Add({}, code, description);
    row.SetSubItems(1, code);
  }
}

// The permission is read for this table now; what an earlier check or a failed read left behind
// never lets a table in.
void frmAdd::CheckAndAddSelectedTable() {
  forms::ListItem* row = lvwTables.SelectedItem();
  if (!row) return;
  // Keeps the row alive until this method ends, whatever happens to the list while the message
  // boxes are open.
  auto keep = row->shared_from_this();
  std::string description;
  std::int16_t permission = 0;
  // A failed read adds nothing and shows nothing here, and the dialog stays open.
  if (!erp::Qarn::ReadTableDescription(process(), row->SubItems(1), description, permission))
    return;
  const auto text = [this](long number) { return common::GetResourceString(process(), number); };
  if (permission == kRefused) {
    forms::MsgBox(process(), text(kTextRefused), forms::vbExclamation, text(kTextTableTitle));
    return;
  }
  if (permission == kWarning)
    forms::MsgBox(process(), text(kTextWarning), forms::vbExclamation, text(kTextTableTitle));
  {
    // The hourglass ends before Unload, so the pointer is normal again when the dialog closes.
    Hourglass busy(process());
    AddRootTable(*row);
  }
  Unload();
}

void frmAdd::AddRootTable(const forms::ListItem& row) {
  const std::string code = row.SubItems(1);
  const std::string rootKey = model::RootKey(code);
  auto& tree = process().State<model::Tree>();
  Step([&] {
    // A table that is already registered is neither registered nor added to the tree again, but it
    // is still selected below.
    if (tree.GetRootNode(code)) return;
    auto root = std::make_shared<model::RootNode>();
    root->QarnTable = code;
    root->Description = erp::TrimBlanks(row.Text());
    tree.AddRootNode(root, code);
    const bool excel = process().State<model::DesignerContext>().IsExcel();
    // tvwNext without a relative node puts the new root at the top level.
    model::AddTreeNodeWithPlaceholder(Main().Controls<forms::TreeView>("TreeView1"),
                                      excel ? kExcelRootImage : kWordRootImage, root->Description,
                                      rootKey, forms::tvwNext, nullptr);
  });
  forms::TreeView* treeView = nullptr;
  forms::Node* node = nullptr;
  // treeView is set before the node lookup. If the lookup fails, the focus step still runs while
  // node stays null.
  Step([&] {
    treeView = &Main().Controls<forms::TreeView>("TreeView1");
    node = &treeView->Nodes().Item(Variant(rootKey));
    treeView->SetSelectedItem(node);
  });
  if (treeView) Step([&] { treeView->SetFocus(); });
  if (node) Step([&] { node->EnsureVisible(); });
  SaveColumnWidths();
}

void frmAdd::ChooseInBrowser() {
  forms::DefaultInstance<wizard::frmTableSelect>(process())->Show(forms::vbModal);
  const auto& choice = process().State<wizard::TableChoice>();
  if (choice.SelectedTable.empty()) return;
  auto& settings = machine().settings();
  // The choice is stored as the last used table and as a recent entry, so the relisting shows it
  // with the ERP's current description.
  settings.SaveSetting(kApp, kLastUsedSection, kLastUsedKey, choice.SelectedTable);
  settings.SaveSetting(kApp, kSection, choice.SelectedTable, choice.SelectedTableDescription);
  ListRecentTables();
  if (forms::ListItem* row = lvwTables.ListItems().Find(choice.SelectedTable)) {
    lvwTables.SetSelectedItem(row);
    row->EnsureVisible();
  }
}

void frmAdd::SaveColumnWidths() {
  Step([&] {
    const auto locale = machine().locale().Info();
    auto& settings = machine().settings();
    // Only the first two column widths are written; Column3Width is left as it was.
    settings.SaveSetting(kApp, kSection, kColumnWidthKeys[0],
                         SingleText(lvwTables.ColumnHeaders().Item(1).Width(), locale));
    settings.SaveSetting(kApp, kSection, kColumnWidthKeys[1],
                         SingleText(lvwTables.ColumnHeaders().Item(2).Width(), locale));
  });
}

void frmAdd::cmdCancel_Click() {
  SaveColumnWidths();
  Unload();
}

// Delete takes the selected table off the recent list; the tree keeps what it has.
void frmAdd::lvwTables_KeyUp(int& keyCode, int) {
  if (keyCode != forms::vbKeyDelete) return;
  try {
    forms::ListItem* row = lvwTables.SelectedItem();
    if (!row) return;
    // Only the settings entry is deleted; ListRecentTables then rebuilds the list without it.
    machine().settings().DeleteSetting(kApp, kSection, row->SubItems(1));
    ListRecentTables();
  } catch (const AutomationError&) {
  }
}

// Each click sorts by the clicked column, the other way round from the sort before.
void frmAdd::lvwTables_ColumnClick(forms::ColumnHeader& header) {
  for (const auto& each : lvwTables.ColumnHeaders()) each->SetIcon(Variant());
  // The order flips on every click, whichever column is clicked: after an ascending sort by Table,
  // a click on Code sorts by Code descending.
  const int order =
      lvwTables.SortOrder() == forms::lvwAscending ? forms::lvwDescending : forms::lvwAscending;
  lvwTables.SetSortOrder(order);
  header.SetIcon(Variant(order == forms::lvwDescending ? "Descending" : "Ascending"));
  header.SetAlignment(forms::lvwColumnLeft);
  // Header indexes start at 1 and SortKey starts at 0.
  lvwTables.SetSortKey(static_cast<int>(header.Index() - 1));
  lvwTables.SetSorted(true);
}

}  // namespace designer::select
