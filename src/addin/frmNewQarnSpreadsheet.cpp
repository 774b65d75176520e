/*
 * Shows the ERP's published templates in a list and makes a new workbook from the one the user
 * picks; the result reaches the caller through the process state's WorkbookCreated flag. The
 * constructor sets the design values and wires the events, and Form_Load then replaces every
 * caption with a resource text before FillFromErp reads the list. OK and a double-click both go
 * through ChooseTemplate, which passes the selected row's key to MakeWorkbook. Every ERP call runs
 * through RunQarnRoutine with kVariation, and each event's errors go to ShowRoutineError with that
 * same variation.
 */
#include "addin/frmNewQarnSpreadsheet.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "addin/General.h"
#include "addin/KnobworkState.h"
#include "common/DialogFont.h"
#include "common/TextLoader.h"
#include "erp/QarnProtocol.h"
#include "platform/automation/Conversions.h"
#include "platform/system/DownloadFolder.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Process.h"

namespace addin {

namespace forms = platform::forms;
using platform::automation::AutomationError;
using platform::automation::CStr;
using platform::automation::Variant;

namespace {

constexpr long kReadPublishedTemplates = 146;  // MappingManager
constexpr long kDownloadTemplate = 150;        // MappingManager
constexpr std::string_view kApplicationCode = "KnWrk";

// Resource text numbers read by Form_Load; kTextCaption also titles errors through kVariation.
constexpr long kTextLabel = 350;
constexpr long kTextCaption = 351;
constexpr long kTextDescriptionHeader = 352;
constexpr long kTextNameHeader = 353;
constexpr long kTextOk = 401;
constexpr long kTextCancel = 402;

// The ERP's calls on a procedure object of their own; an error that is not the bridge's is shown
// under the dialog's caption.
constexpr erp::QarnVariation kVariation{.ownObject = true, .otherErrorTitle = kTextCaption};

// Description, file name and two texts the dialog does not use.
constexpr int kTextsPerTemplate = 4;
using TemplateRow = std::array<std::string, kTextsPerTemplate>;

}  // namespace

frmNewQarnSpreadsheet::frmNewQarnSpreadsheet(platform::system::Process& process)
    : Form(process, "frmNewQarnSpreadsheet") {
  SetCaption("New Qarn Workbook");
  SetBorderStyle(forms::vbFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(forms::vbStartUpScreen);
  SetWidth(5160);
  SetHeight(5010);
  Label1.Move(120, 120, 4935, 255);
  Label1.SetCaption("Available templates:");
  lvwNewSpreadsheet.Move(120, 360, 4935, 4100);
  lvwNewSpreadsheet.SetView(forms::lvwReport);
  lvwNewSpreadsheet.SetFullRowSelect(true);
  lvwNewSpreadsheet.SetHideSelection(false);
  lvwNewSpreadsheet.ColumnHeaders().Add().SetText("Description");
  lvwNewSpreadsheet.ColumnHeaders().Add().SetText("Name");
  // No picture is given; the keys "Ascending" and "Descending" are the strings that SetIcon later
  // uses to name these images on a header.
  ImageList1.ListImages().Add({}, "Ascending", "Ascending");
  ImageList1.ListImages().Add({}, "Descending", "Descending");
  lvwNewSpreadsheet.SetColumnHeaderIcons(&ImageList1);
  cmdOK.Move(120, 4560, 1215, 375);
  cmdOK.SetCaption("Ok");
  cmdOK.SetDefault(true);
  cmdCancel.Move(1440, 4560, 1215, 375);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);

  On(lvwNewSpreadsheet.ColumnClick, &frmNewQarnSpreadsheet::lvwNewSpreadsheet_ColumnClick);
  // OK and a double-click share ChooseTemplate, so both ways of choosing take the same path and
  // the same error handling.
  lvwNewSpreadsheet.DblClick = [this] { ChooseTemplate(); };
  cmdOK.Click = [this] { ChooseTemplate(); };
  // Cancel is also the Escape button, so both clear WorkbookCreated before the dialog unloads.
  cmdCancel.Click = [this] {
    this->process().State<KnobworkState>().WorkbookCreated = false;
    Unload();
  };
}

void frmNewQarnSpreadsheet::Form_Load() {
  common::ApplyDialogFont(*this);
  const auto text = [this](long number) { return common::GetResourceString(process(), number); };
  // The first failing step ends the whole block: if text 352 cannot be read, the headers keep
  // their design captions and FillFromErp is never called.
  try {
    SetCaption(text(kTextCaption));
    Label1.SetCaption(text(kTextLabel));
    lvwNewSpreadsheet.ColumnHeaders().Item(1).SetText(text(kTextDescriptionHeader));
    lvwNewSpreadsheet.ColumnHeaders().Item(2).SetText(text(kTextNameHeader));
    cmdOK.SetCaption(text(kTextOk));
    cmdCancel.SetCaption(text(kTextCancel));
    FillFromErp();
  } catch (const AutomationError& error) {
    erp::ShowRoutineError(process(), kVariation, error);
  }
}

// Rows are gathered inside the ERP routine and shown only after it has returned true; when the
// routine fails, the list stays empty and OK stays enabled.
void frmNewQarnSpreadsheet::FillFromErp() {
  std::vector<TemplateRow> rows;
  const bool read = erp::RunQarnRoutine(process(), kVariation, [&](erp::QarnCall& call) {
    call.Call(kReadPublishedTemplates, {Variant(std::string(kApplicationCode))});
    const erp::QarnTable list = call.Table("getTpubltemplatesarray");
    // The size counts single strings, not templates; integer division turns 9 strings into 2 rows,
    // and the ninth string is never read.
    const std::int16_t count = list.Size("sizeString_tpubltemplates");
    for (std::int16_t i = 0; i < count / kTextsPerTemplate; ++i) {
      TemplateRow& row = rows.emplace_back();
      for (int at = 0; at < kTextsPerTemplate; ++at)
        row[static_cast<std::size_t>(at)] = CStr(list.At(
            "getString_tpubltemplatesAt", static_cast<std::int16_t>(kTextsPerTemplate * i + at)));
    }
    return true;
  });
  if (!read) return;
  if (rows.empty() || rows.front()[1].empty()) {
    cmdOK.SetEnabled(false);
    return;
  }
  auto& items = lvwNewSpreadsheet.ListItems();
  // The key and the "Name" sub-item are both the file name, and the item's text is the
  // description; ChooseTemplate later reads the key back as the file name.
  for (const TemplateRow& row : rows)
    items.Add(std::nullopt, row[1], row[0]).SetSubItems(1, row[1]);
  // The arrow on the first header matches the list's starting ascending order, which ColumnClick
  // reads and flips on the first click.
  lvwNewSpreadsheet.ColumnHeaders().Item(1).SetIcon(Variant("Ascending"));
  lvwNewSpreadsheet.SetSorted(true);
  lvwNewSpreadsheet.SetSelectedItem(&items.Item(1));
}

// For example, with the list ascending by description, a click on "Name" clears both arrows, sets
// the order to descending, puts "Descending" on that header and sets the sort key to 2 − 1 = 1.
void frmNewQarnSpreadsheet::lvwNewSpreadsheet_ColumnClick(forms::ColumnHeader& header) {
  for (long column = 1; column <= lvwNewSpreadsheet.ColumnHeaders().Count(); ++column)
    lvwNewSpreadsheet.ColumnHeaders().Item(column).SetIcon(Variant());
  const bool wasAscending = lvwNewSpreadsheet.SortOrder() == forms::lvwAscending;
  lvwNewSpreadsheet.SetSortOrder(wasAscending ? forms::lvwDescending : forms::lvwAscending);
  header.SetIcon(Variant(wasAscending ? "Descending" : "Ascending"));
  lvwNewSpreadsheet.SetSortKey(static_cast<int>(header.Index() - 1));
  lvwNewSpreadsheet.SetSorted(true);
}

// Nothing happens without a selection. On success the dialog unloads and returns before the
// pointer is reset; on a false result or an error it stays open with the default pointer.
void frmNewQarnSpreadsheet::ChooseTemplate() {
  forms::ListItem* row = lvwNewSpreadsheet.SelectedItem();
  if (!row) return;
  SetMousePointer(forms::vbHourglass);
  try {
    if (MakeWorkbook(row->Key())) {
      process().State<KnobworkState>().WorkbookCreated = true;
      Unload();
      return;
    }
  } catch (const AutomationError& error) {
    erp::ShowRoutineError(process(), kVariation, error);
  }
  SetMousePointer(forms::vbDefault);
}

bool frmNewQarnSpreadsheet::MakeWorkbook(const std::string& file) {
  // The name comes from the ERP and becomes a path: the download goes into a folder made for it
  // alone, never into one of the user's, and only under a plain file name. The folder goes with
  // the file when this returns, whatever happened.
  platform::system::DownloadFolder folder(machine());
  platform::system::JoinOutsideName(folder.path(), file);
  const bool downloaded = erp::RunQarnRoutine(process(), kVariation, [&](erp::QarnCall& call) {
    call.Call(kDownloadTemplate, {Variant(file), Variant(folder.path())});
    call.Refused(call.Output("getOtempermes"));
    return true;
  });
  if (!downloaded) return false;
  // The dialog is hidden before the workbook is made, so an error from CreateWorkbookFromTemplate
  // reaches ChooseTemplate's catch while the dialog is already out of sight. With test false, the
  // template is not opened itself and the workbook gets the "Generated" date.
  Hide();
  CreateWorkbookFromTemplate(process(), file, folder.path(), false);
  return true;
}

}  // namespace addin
