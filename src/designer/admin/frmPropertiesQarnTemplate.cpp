/*
 * Shows and edits the ERP's record of one template: its description, path and, in Word, its main
 * table and one-document-per-record choice; in Excel it also offers the options dialog and the
 * read-only conversion. Form_Load fills the boxes in a fixed order: captions and layout, the
 * write-back question (Excel), the record read, the Excel header read, then the published-status
 * lock. The flags recordRead_, published_ and multiDocument_ carry what the load learned to the
 * later event handlers. OK optionally converts, then writes the record from the boxes and
 * multiDocument_, and ends the process, as Cancel does.
 */
#include "designer/admin/frmPropertiesQarnTemplate.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "common/DialogFont.h"
#include "common/HelpFile.h"
#include "common/TextLoader.h"
#include "designer/admin/TemplateRecord.h"
#include "designer/select/frmOptions.h"
#include "designer/wizard/SelectedTable.h"
#include "designer/wizard/frmTableSelect.h"
#include "erp/QarnProtocol.h"
#include "erp/QarnTemplate.h"
#include "model/DesignerContext.h"
#include "platform/automation/Text.h"
#include "platform/excel/Application.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/RangeFormat.h"
#include "platform/excel/Worksheet.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/Screen.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace designer::admin {

namespace forms = platform::forms;
using platform::automation::AutomationError;
using platform::automation::Variant;

namespace {

constexpr long kTextOK = 104;
constexpr long kTextCancel = 105;
constexpr long kTextTemplate = 157;
constexpr long kTextDescription = 158;
constexpr long kTextMultiDocument = 161;
constexpr long kTextOptions = 190;
constexpr long kTextHelp = 207;
constexpr long kTextUnknownTable = 234;
constexpr long kTextTable = 435;
constexpr long kTextCaption = 455;
constexpr long kTextPath = 456;
constexpr long kTextReadOnly = 604;

constexpr long kWordHelpContext = 7;
constexpr long kExcelHelpContext = 107;
// Below the Word-only rows, what the Excel layout takes away besides their heights.
constexpr long kExcelRowsGap = 400;
// What the ERP answers as the description of a table it does not know.
constexpr std::string_view kUnknownTable = "Error";
// The grey of a cell that is only read.
constexpr long kReadOnlyColorIndex = 15;

// A cell's value as "" compares in the Basic runtime: an empty cell or the empty text.
bool IsEmptyText(const Variant& value) {
  // Both an Empty variant and a string of length zero count as empty, so a cell is treated the
  // same whether it was never filled or holds "".
  return value.IsEmpty() || (value.IsString() && value.AsString().empty());
}

}  // namespace

// Only builds the layout and wires the events; every value read from the ERP or the designer
// context is filled in later by Form_Load.
frmPropertiesQarnTemplate::frmPropertiesQarnTemplate(platform::system::Process& process)
    : Form(process, "frmPropertiesQarnTemplate") {
  SetCaption("Template Properties");
  SetBorderStyle(forms::vbFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(forms::vbStartUpScreen);
  SetClientSize(5895, 2940);
  lblTemplate.Move(120, 150, 1575, 255);
  txtTemplateName.Move(1800, 120, 3975, 285);
  lblTemplateDescription.Move(120, 510, 1575, 255);
  txtTemplateDescription.Move(1800, 480, 3975, 285);
  txtTemplateDescription.SetMaxLength(60);
  lblPath.Move(120, 870, 1575, 255);
  txtTemplatePath.Move(1800, 840, 3975, 285);
  txtTemplatePath.SetMaxLength(256);
  chkReadWrite.Move(1800, 1200, 3975, 255);
  Line1.SetPoints(120, 1320, 5775, 1320);
  lblTemplateTable.Move(120, 1530, 1575, 255);
  txtTemplateTable.Move(1800, 1500, 1095, 285);
  txtTemplateTable.SetMaxLength(8);
  imgZoomTables.Move(2940, 1500, 285, 285);
  imgZoomTables.SetMousePointer(forms::vbCustom);
  txtTemplateTableDescription.Move(3300, 1500, 2475, 285);
  chkMultiDocument.Move(120, 1920, 5655, 255);
  // These three boxes only display values, so they are locked, skipped by Tab and painted in the
  // button colour to look read-only.
  for (forms::TextBox* shown : {&txtTemplateName, &txtTemplatePath, &txtTemplateTableDescription}) {
    shown->SetLocked(true);
    shown->SetTabStop(false);
    shown->SetBackColor(forms::vbButtonFace);
  }
  cmdOptions.Move(120, 2400, 1095, 375);
  cmdOK.Move(2040, 2400, 1095, 375);
  cmdOK.SetDefault(true);
  cmdCancel.Move(3360, 2400, 1095, 375);
  cmdCancel.SetCancel(true);
  // Without this, an empty description would hold the focus through its Validate handler and the
  // dialog could not be cancelled.
  cmdCancel.SetCausesValidation(false);
  cmdHelp.Move(4680, 2400, 1095, 375);
  cmdHelp.SetCausesValidation(false);
  // The tab order runs through the editable controls and the buttons only, numbered 0 to 7 in the
  // listed order; the locked display boxes are left out.
  int tab = 0;
  for (forms::Control* control : std::initializer_list<forms::Control*>{
           &txtTemplateDescription, &chkReadWrite, &txtTemplateTable, &chkMultiDocument,
           &cmdOptions, &cmdOK, &cmdCancel, &cmdHelp})
    control->SetTabIndex(tab++);

  On(txtTemplateDescription.Change, &frmPropertiesQarnTemplate::txtTemplateDescription_Change);
  On(txtTemplateDescription.Validate, &frmPropertiesQarnTemplate::txtTemplateDescription_Validate);
  On(txtTemplateTable.Validate, &frmPropertiesQarnTemplate::txtTemplateTable_Validate);
  On(imgZoomTables.Click, &frmPropertiesQarnTemplate::imgZoomTables_Click);
  On(cmdOptions.Click, &frmPropertiesQarnTemplate::cmdOptions_Click);
  On(cmdOK.Click, &frmPropertiesQarnTemplate::cmdOK_Click);
  // Cancel ends the whole process instead of unloading the form, so nothing is written.
  cmdCancel.Click = [this] { cmdCancel_Click(); };
  // Help sends F1, so the help shown is chosen by the help file and the HelpContextID that
  // Form_Load sets.
  cmdHelp.Click = [this] { machine().windows().SendKeys("{F1}"); };
}

void frmPropertiesQarnTemplate::cmdCancel_Click() {
  process().End();
}

// --- Load ---------------------------------------------------------------------------------------

void frmPropertiesQarnTemplate::Form_Load() {
  // The state is reset on every load, so a second load starts without an earlier refusal, read
  // flag or published lock.
  errmessProp.clear();
  recordRead_ = false;
  published_ = false;
  common::ApplyDialogFont(*this);
  SetCaptions();
  // OK stays disabled when the record read fails, so a record that was never read cannot be
  // overwritten with the dialog's blank boxes.
  cmdOK.SetEnabled(false);  // until a record is read
  const auto& context = process().State<model::DesignerContext>();
  try {
    txtTemplateName.SetText(context.TemplateName);
    common::SetHelpFile(process());
    if (context.IsExcel()) {
      LayOutForExcel();
      // Options is enabled later, by ReadHeaderForOptions, and only when this template's header
      // could be read.
      cmdOptions.SetEnabled(false);  // until this template's header is read
      Line1.SetVisible(false);
      CheckWriteBack();
    } else {
      cmdOptions.SetVisible(false);
      chkReadWrite.SetVisible(false);
      SetHelpContextID(kWordHelpContext);
    }
    // The published lock is applied only after a record was read; if the read fails, the published
    // status is never asked.
    if (ReadRecord()) LockPublished();
  } catch (const AutomationError& error) {
    // An automation error stops the load at the failing step; controls already filled keep their
    // values, and OK stays as the record read left it.
    ShowError(error);
  }
}

void frmPropertiesQarnTemplate::SetCaptions() {
  const auto text = [this](long number) { return common::GetResourceString(process(), number); };
  chkMultiDocument.SetCaption(text(kTextMultiDocument));
  chkReadWrite.SetCaption(text(kTextReadOnly));
  cmdCancel.SetCaption(text(kTextCancel));
  cmdOK.SetCaption(text(kTextOK));
  cmdOptions.SetCaption(text(kTextOptions));
  cmdHelp.SetCaption(text(kTextHelp));
  SetCaption(text(kTextCaption));
  lblPath.SetCaption(text(kTextPath));
  lblTemplate.SetCaption(text(kTextTemplate));
  lblTemplateDescription.SetCaption(text(kTextDescription));
  lblTemplateTable.SetCaption(text(kTextTable));
}

void frmPropertiesQarnTemplate::LayOutForExcel() {
  for (forms::Control* wordOnly :
       std::initializer_list<forms::Control*>{&imgZoomTables, &lblTemplateTable, &txtTemplateTable,
                                              &txtTemplateTableDescription, &chkMultiDocument})
    wordOnly->SetVisible(false);
  // With the label and the checkbox each 255 high, rows = 255 + 255 + 400 = 910, so buttons at top
  // 2400 move to 1490 and the form becomes 910 shorter.
  const long rows = lblTemplateTable.Height() + chkMultiDocument.Height() + kExcelRowsGap;
  for (forms::CommandButton* button : {&cmdCancel, &cmdOptions, &cmdOK, &cmdHelp})
    button->SetTop(button->Top() - rows);
  SetHeight(Height() - rows);
  SetHelpContextID(kExcelHelpContext);
}

// The header gives the options dialog this template's options and main table; a header that
// could not be read leaves the options of whatever the process read before, so Options stays off.
// Read once the record is: a template the ERP does not keep is told once, by the record read.
void frmPropertiesQarnTemplate::ReadHeaderForOptions() {
  bool headerRead = false;
  try {
    headerRead = erp::Qarn::ReadTemplateHeader(process());
  } catch (const AutomationError& error) {
    ShowError(error);
  }
  // A failed header read leaves Options disabled, which stops the options dialog from showing or
  // saving a previous template's options.
  cmdOptions.SetEnabled(headerRead);
}

// Converting is for good: it is offered only for a template known to write data back.
void frmPropertiesQarnTemplate::CheckWriteBack() {
  const auto writesBack = erp::Qarn::AskTemplateConversion(process(), txtTemplateName.Text());
  // If the ERP answers that the template writes back, the box stays enabled and unticked, so
  // converting is left to the designer.
  if (writesBack && *writesBack) return;
  // An answer of false ticks the box, so every OK converts; no answer (an empty optional) leaves
  // it unticked, so OK never converts.
  chkReadWrite.SetValue(writesBack ? forms::vbChecked : forms::vbUnchecked);
  chkReadWrite.SetEnabled(false);
}

bool frmPropertiesQarnTemplate::ReadRecord() {
  const auto& context = process().State<model::DesignerContext>();
  // On a refusal, errmessProp receives the ERP's message and the function returns false before any
  // box is filled.
  const auto record =
      ReadTemplateRecord(process(), context.TemplateName, errmessProp, kTextCaption);
  if (!record) return false;
  recordRead_ = true;
  cmdOK.SetEnabled(true);
  txtTemplateDescription.SetText(record->description);
  txtTemplatePath.SetText(record->path);
  if (!context.IsExcel()) {
    txtTemplateTable.SetText(record->mainTable);
    // An empty table code is not checked at all; only a non-empty code whose description comes
    // back as the unknown marker raises the message.
    if (!txtTemplateTable.Text().empty() && !ShowTable(txtTemplateTable.Text())) {
      forms::MsgBox(process(), common::GetResourceString(process(), kTextUnknownTable),
                    forms::vbOKOnly | forms::vbCritical,
                    common::GetResourceString(process(), kTextCaption));
    }
  }
  // The header is read only after a successful record read, so a template the ERP does not keep
  // reports that only once, through the record read.
  if (context.IsExcel()) ReadHeaderForOptions();
  multiDocument_ = record->multiDocument;
  // In Excel the record's choice goes to the options dialog's multi option, and that option is set
  // only when the choice is true; in Word the visible checkbox mirrors the choice either way.
  if (record->multiDocument && context.IsExcel())
    forms::DefaultInstance<select::frmOptions>(process())->optMulti.SetValue(true);
  else
    chkMultiDocument.SetValue(record->multiDocument ? forms::vbChecked : forms::vbUnchecked);
  return true;
}

// False for a table the ERP does not know. A read that failed (and was shown) leaves no
// description rather than an earlier table's.
bool frmPropertiesQarnTemplate::ShowTable(const std::string& table) {
  std::string description;
  std::int16_t permission = 0;
  // A failed read leaves an empty description, which differs from kUnknownTable, so the table
  // counts as known and no unknown-table message follows.
  if (!erp::Qarn::ReadTableDescription(process(), table, description, permission))
    description.clear();
  txtTemplateTableDescription.SetText(description);
  return description != kUnknownTable;
}

void frmPropertiesQarnTemplate::LockPublished() {
  const auto& context = process().State<model::DesignerContext>();
  const auto published = ReadTemplateStatus(process(), context.TemplateName, kTextCaption);
  // An unread status (no value) or a template that is not published leaves every control editable.
  if (!published || !*published) return;
  published_ = true;
  if (context.IsExcel()) {
    LockOptions();
    return;
  }
  txtTemplateTable.SetBackColor(forms::vbButtonFace);
  // The locked table box no longer triggers its Validate handler, so leaving it runs no ERP
  // lookup.
  txtTemplateTable.SetCausesValidation(false);
  txtTemplateTable.SetLocked(true);
  txtTemplateTable.SetTabStop(false);
  chkMultiDocument.SetEnabled(false);
  imgZoomTables.SetVisible(false);
}

void frmPropertiesQarnTemplate::LockOptions() {
  // Only the options dialog's two workbook choices are disabled; its other settings stay editable.
  auto options = forms::DefaultInstance<select::frmOptions>(process());
  options->optMulti.SetEnabled(false);
  options->optSingle.SetEnabled(false);
}

void frmPropertiesQarnTemplate::ShowError(const AutomationError& error) {
  // The mouse pointer is reset first, so the error does not appear under the hourglass set by OK.
  forms::ScreenOf(process()).SetMousePointer(forms::vbDefault);
  erp::ShowRoutineError(process(), {.otherErrorTitle = kTextCaption}, error);
}

// --- The boxes ----------------------------------------------------------------------------------

void frmPropertiesQarnTemplate::txtTemplateDescription_Change() {
  // OK depends on both conditions: a record was read and the description is not empty.
  cmdOK.SetEnabled(recordRead_ && !txtTemplateDescription.Text().empty());
}

void frmPropertiesQarnTemplate::txtTemplateDescription_Validate(bool& cancel) {
  const bool filled = !txtTemplateDescription.Text().empty();
  cmdOK.SetEnabled(recordRead_ && filled);
  // Setting cancel keeps the focus in the empty description box, so it cannot be left empty.
  cancel = !filled;
}

void frmPropertiesQarnTemplate::txtTemplateTable_Validate(bool& cancel) {
  // The code is lower-cased before the lookup and stays lower-case in the box, so "ABC" is looked
  // up and saved as "abc".
  txtTemplateTable.SetText(platform::automation::LCase(txtTemplateTable.Text()));
  if (txtTemplateTable.Text().empty()) {
    // An empty table is accepted and clears no error state, so OK returns to whatever the record
    // read allows.
    cmdOK.SetEnabled(recordRead_);
    return;
  }
  if (ShowTable(txtTemplateTable.Text())) return;
  forms::MsgBox(process(), common::GetResourceString(process(), kTextUnknownTable),
                forms::vbOKOnly | forms::vbCritical,
                common::GetResourceString(process(), kTextCaption));
  // OK stays disabled until a valid code is entered, and cancel keeps the focus in the box.
  cmdOK.SetEnabled(false);
  cancel = true;
}

// The browser's choice is taken as it comes: no lower-casing, no check, nothing remembered.
void frmPropertiesQarnTemplate::imgZoomTables_Click() {
  forms::DefaultInstance<wizard::frmTableSelect>(process())->Show(forms::vbModal);
  const auto& choice = process().State<wizard::TableChoice>();
  // A browser closed without a choice leaves the current table and its description as they were.
  if (choice.SelectedTable.empty()) return;
  txtTemplateTable.SetText(choice.SelectedTable);
  txtTemplateTableDescription.SetText(choice.SelectedTableDescription);
}

// The options dialog saves its own choice; once the ERP has taken a new one, the designer context
// holds it, and the record write sends it. The lock of a published template is put back each
// time, since the options dialog starts from its design whenever it loads again.
void frmPropertiesQarnTemplate::cmdOptions_Click() {
  const auto& context = process().State<model::DesignerContext>();
  // The three options are copied before the dialog opens, so any change to the designer context
  // can be detected afterwards.
  const erp::Qarn::TemplateOptions before{.MultiDocument = context.MultiDocument,
                                          .LinkToSendToMenu = context.LinkToSendToMenu,
                                          .UseFromClient = context.UseFromClient};
  // The lock is applied before Show, because a fresh load of the options dialog would otherwise
  // enable both choices again.
  if (published_) LockOptions();
  forms::DefaultInstance<select::frmOptions>(process())->Show(forms::vbModal);
  // multiDocument_ takes the context's value only when at least one of the three options changed;
  // otherwise it keeps the record's value.
  if (context.MultiDocument != before.MultiDocument ||
      context.LinkToSendToMenu != before.LinkToSendToMenu ||
      context.UseFromClient != before.UseFromClient)
    multiDocument_ = context.MultiDocument;
}

// --- OK and the conversion ----------------------------------------------------------------------

void frmPropertiesQarnTemplate::cmdOK_Click() {
  auto& screen = forms::ScreenOf(process());
  screen.SetMousePointer(forms::vbHourglass);
  if (chkReadWrite.Value() == forms::vbChecked) {
    ConvertTemplate();
    // ConvertTemplate resets the pointer to the default when it succeeds, so the hourglass is set
    // again for the record write.
    screen.SetMousePointer(forms::vbHourglass);
  }
  const bool excel = process().State<model::DesignerContext>().IsExcel();
  const TemplateRecord record{
      .description = txtTemplateDescription.Text(),
      .path = txtTemplatePath.Text(),
      .mainTable = txtTemplateTable.Text(),
      .multiDocument = excel ? multiDocument_ : chkMultiDocument.Value() == forms::vbChecked};
  // When the write fails, the dialog stays open and the process keeps running, so the designer can
  // try again.
  if (!WriteTemplateRecord(process(), txtTemplateName.Text(), record, kTextCaption)) return;
  screen.SetMousePointer(forms::vbDefault);
  process().End();
}

void frmPropertiesQarnTemplate::ConvertTemplate() {
  auto& screen = forms::ScreenOf(process());
  screen.SetMousePointer(forms::vbHourglass);
  // If the ERP refuses the conversion, no cells are greyed.
  if (!ConvertToReadOnly(process(), txtTemplateName.Text(), kTextCaption)) return;
  try {
    // The cells are greyed only when an Excel application is held; without one, only the ERP
    // conversion is done.
    if (!process().State<model::DesignerContext>().ExcelApplication.IsNothing())
      GreyNamedEmptyCells();
  } catch (const AutomationError& error) {
    ShowError(error);
    return;
  }
  screen.SetMousePointer(forms::vbDefault);
}

// The cells of the active sheet that the ERP fills and that now only read: empty and named.
void frmPropertiesQarnTemplate::GreyNamedEmptyCells() {
  const auto sheet = process().State<model::DesignerContext>().Excel().ActiveSheet();
  for (const auto& cell : sheet->UsedRange()->Cells()->Items()) {
    if (!IsEmptyText(cell->Value())) continue;
    std::string name;
    try {
      // Name() raises an automation error for a cell that has no name, so the catch turns that
      // case into an empty name.
      name = cell->Name()->Name();
    } catch (const AutomationError&) {
      // A cell without a Name of its own is nameless.
    }
    // Only cells that are both empty and named are greyed; filled or unnamed cells keep their
    // colour.
    if (!name.empty()) cell->Interior()->SetColorIndex(kReadOnlyColorIndex);
  }
}

}  // namespace designer::admin
