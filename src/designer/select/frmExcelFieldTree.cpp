/*
 * Edits one Excel field's Write and Group-by flags, its name and its label in two modes, chosen by
 * DesignerContext::StartedFromMainForm. The start-up runs on the first timer tick after Form_Load.
 * From the main form it copies the chosen list item into the boxes; otherwise it reads the
 * template and loads the field's group, and ShowFieldPath fills the boxes and the path tree.
 * Applying writes back to the same source: either the list item and the main form's option boxes,
 * or the model's field node, the workbook's cells and the ERP. Each way out calls ResetAddIn,
 * which acts only in document mode.
 */
#include "designer/select/frmExcelFieldTree.h"

#include <string>

#include "common/AddInMacros.h"
#include "common/DialogFont.h"
#include "common/FieldMarkers.h"
#include "common/RegistryValues.h"
#include "common/TextLoader.h"
#include "common/TopMost.h"
#include "designer/select/ChosenFieldPath.h"
#include "designer/select/FieldDialogParts.h"
#include "designer/select/Hourglass.h"
#include "designer/select/frmMain.h"
#include "designer/writer/ExcelFieldCells.h"
#include "erp/QarnSave.h"
#include "model/DesignerContext.h"
#include "model/StagingArrays.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/ResumeNext.h"
#include "platform/excel/Excel.h"
#include "platform/system/Process.h"

namespace designer::select {

namespace forms = platform::forms;
using platform::automation::AutomationError;
using platform::automation::ResumeNext;
using platform::automation::Variant;

namespace {

constexpr long kTextCaption = 162;
constexpr long kTextProperties = 192;
constexpr long kTextPath = 108;
constexpr long kTextLabel = 215;
constexpr long kTextBookmark = 107;
constexpr long kTextAttributes = 177;
constexpr long kTextWrite = 175;
constexpr long kTextGroupBy = 176;
constexpr long kTextOK = 104;
constexpr long kTextCancel = 105;
constexpr long kTextApply = 193;
constexpr long kTextWriteMarker = 213;
constexpr long kTextGroupMarker = 214;
constexpr long kTextReadOnly = 225;
constexpr long kTextWrittenBack = 226;
constexpr long kTextGrouped = 227;

constexpr long kNameLength = 15;
constexpr std::int32_t kRead = 1;
constexpr std::int32_t kWrittenBack = 3;

// The size of a data cell's comment box, in points.
constexpr double kCommentWidth = 130;
constexpr double kCommentHeight = 50;

bool CommentBeginsWith(platform::excel::Range& cell, const std::string& label) {
  auto comment = cell.Comment();
  return comment && comment->Text().starts_with(label);
}

}  // namespace

frmExcelFieldTree::frmExcelFieldTree(platform::system::Process& process)
    : Form(process, "frmExcelFieldTree") {
  SetCaption("Field Properties");
  SetBorderStyle(forms::vbFixedDialog);
  TabStrip1.Tabs().Add(std::nullopt, {}, "Properties");
  TabStrip1.Tabs().Add(std::nullopt, {}, "Path");
  txtText.SetLocked(true);
  txtText.SetBackColor(forms::vbButtonFace);
  // The name box holds at most kNameLength characters, the same length TakeChosenFieldName selects
  // when it refuses a name.
  txtBookmark.SetMaxLength(kNameLength);
  TreeView1.SetImageList(&ImageList1);
  AddPathImages(ImageList1);
  cmdOK.SetDefault(true);
  cmdCancel.SetCancel(true);
  // Cancel skips validation, so it still works while a box is empty and that box's Validate
  // handler would keep the focus.
  cmdCancel.SetCausesValidation(false);
  Timer1.SetInterval(100);
  Timer1.SetEnabled(false);

  On(Timer1.Tick, &frmExcelFieldTree::Timer1_Timer);
  On(TabStrip1.Click, &frmExcelFieldTree::TabStrip1_Click);
  On(cmdOK.Click, &frmExcelFieldTree::cmdOK_Click);
  On(cmdApply.Click, &frmExcelFieldTree::cmdApply_Click);
  On(cmdCancel.Click, &frmExcelFieldTree::cmdCancel_Click);
  // Any edit of a box or option enables Apply; the start-up and cmdApply_Click disable it again.
  const auto changed = [this] { cmdApply.SetEnabled(true); };
  optWrite.Click = changed;
  optGroup.Click = changed;
  txtText.Change = changed;
  txtBookmark.Change = changed;
  txtBookmark.Validate = [this](bool& cancel) { cancel = txtBookmark.Text().empty(); };
  txtText.Validate = [this](bool& cancel) { cancel = txtText.Text().empty(); };
}

void frmExcelFieldTree::Form_Load() {
  common::ApplyDialogFont(*this);
  const std::string installation = common::ReadInstallationValue(process().machine());
  const auto text = [this](long number) { return common::GetResourceString(process(), number); };
  SetCaption(text(kTextCaption));
  Label1.SetCaption(text(kTextLabel));
  Label2.SetCaption(text(kTextBookmark));
  Label3.SetCaption(text(kTextAttributes));
  optWrite.SetCaption(text(kTextWrite));
  optGroup.SetCaption(text(kTextGroupBy));
  cmdOK.SetCaption(text(kTextOK));
  cmdApply.SetCaption(text(kTextApply));
  cmdCancel.SetCaption(text(kTextCancel));
  cmdApply.SetEnabled(false);
  TabStrip1.Tabs().Item(1L).SetCaption(text(kTextProperties));
  TabStrip1.Tabs().Item(2L).SetCaption(text(kTextPath));
  // The Properties frame shows first; TabStrip1_Click switches between it and the path tree.
  TreeView1.SetVisible(false);
  frmFilter.SetVisible(false);
  // The start-up waits for the timer so that it runs after the form has loaded. The tick disables
  // the timer first, so the start-up runs once.
  Timer1.SetEnabled(true);
  // When this installation has no write-back, Write cannot be changed.
  if (installation == common::kInstallationNoWriteBack) optWrite.SetEnabled(false);
}

// --- The start-up ------------------------------------------------------------------------------

void frmExcelFieldTree::Timer1_Timer() {
  auto& screen = forms::ScreenOf(process());
  try {
    screen.SetMousePointer(forms::vbHourglass);
    Timer1.SetEnabled(false);
    const auto& context = process().State<model::DesignerContext>();
    if (context.StartedFromMainForm) {
      SetExcelItemProps();
    } else {
      LockNameBox(txtBookmark);
      // A false return means the dialog has already unloaded and the pointer has been reset.
      if (!ReadFieldTemplate(*this)) return;
      common::SetTopMost(process().machine(), hWnd());
      ShowFieldGroup(process(), context.OfficeReference);
    }
    // Filling the boxes can fire their Change and Click handlers, which enable Apply before the
    // user has changed anything.
    cmdApply.SetEnabled(false);
    screen.SetMousePointer(forms::vbDefault);
    // IsLoaded guards against a dialog that unloaded during the start-up.
    if (IsLoaded()) SetFocus();
  } catch (const AutomationError& error) {
    EndFailedStartUp(*this, error);
  }
}

void frmExcelFieldTree::TabStrip1_Click() {
  const bool properties = TabStrip1.SelectedItem() == &TabStrip1.Tabs().Item(1L);
  frmProperties.SetVisible(properties);
  TreeView1.SetVisible(!properties);
}

void frmExcelFieldTree::SetExcelItemProps() {
  try {
    const auto& context = process().State<model::DesignerContext>();
    auto main = forms::DefaultInstance<frmMain>(process());
    forms::ListItem& chosen = ChosenField(*main);
    txtBookmark.SetText(platform::automation::CStr(chosen.Tag()));
    std::string label;
    // When linking an existing cell, a non-empty value in the active cell becomes the label;
    // otherwise the list item's text is used.
    if (context.LinkExisting) {
      if (auto cell = context.Excel().ActiveCell())
        label = platform::automation::CStr(cell->Value());
    }
    txtText.SetText(label.empty() ? chosen.Text() : label);
    // SubItems(1) holds the marker texts, and each box is ticked when its resource marker is
    // present.
    const std::string markers = chosen.SubItems(1);
    optWrite.SetValue(
        common::HasMarker(markers, common::GetResourceString(process(), kTextWriteMarker)) ? 1 : 0);
    optGroup.SetValue(
        common::HasMarker(markers, common::GetResourceString(process(), kTextGroupMarker)) ? 1 : 0);
    AddChosenFieldPath(TreeView1, main->TreeView1, chosen);
  } catch (const AutomationError& error) {
    // The error is reported and not passed on, so the start-up goes on and resets the pointer.
    forms::MsgBox(process(), "SetExcelItemProps     " + error.description(), forms::vbOKOnly);
  }
}

// --- Applying ----------------------------------------------------------------------------------

bool frmExcelFieldTree::ApplyFieldProperties() {
  if (process().State<model::DesignerContext>().StartedFromMainForm) return ApplyToChosenField();
  ApplyToDocument();
  return true;
}

bool frmExcelFieldTree::ApplyToChosenField() {
  Hourglass busy(process());
  auto main = forms::DefaultInstance<frmMain>(process());
  main->optWrite.SetValue(optWrite.Value());
  main->optGroup.SetValue(optGroup.Value());
  forms::ListItem& chosen = ChosenField(*main);

  // Markers are only appended, never removed: clearing Write or Group by leaves an existing marker
  // in SubItems(1).
  const std::string writeMarker = common::GetResourceString(process(), kTextWriteMarker);
  const std::string groupMarker = common::GetResourceString(process(), kTextGroupMarker);
  // Without a marker text there is nothing to append that a reader could find again.
  if (optWrite.Value() == 1 && !writeMarker.empty() &&
      !common::HasMarker(chosen.SubItems(1), writeMarker))
    chosen.SetSubItems(1, chosen.SubItems(1) + writeMarker);
  if (optGroup.Value() == 1 && !groupMarker.empty() &&
      !common::HasMarker(chosen.SubItems(1), groupMarker))
    chosen.SetSubItems(1, chosen.SubItems(1) + groupMarker);

  // The flags and the text are applied whatever the name check gives; a refused name only keeps
  // the dialog open on OK.
  const bool taken = TakeChosenFieldName(process(), main->ListView2.ListItems(), chosen,
                                         txtBookmark, writer::NameRule::WordAndExcel);
  if (txtText.Text() != chosen.Text()) chosen.SetText(txtText.Text());
  return taken;
}

// Nothing is written unless Write or Group by changed. Without a field (the start-up found none)
// there is nothing to apply.
void frmExcelFieldTree::ApplyToDocument() {
  if (!field_) return;
  auto& field = *field_;
  {
    Hourglass busy(process());
    const std::int32_t direction = field.Direction;
    const bool groupby = field.Groupby;
    if (optWrite.Value() == 1) {
      field.Direction = kWrittenBack;
      // The write flag property is updated whenever Write is ticked, even if the field was already
      // written back.
      writer::UpdateWriteFlagProperty(process(), true);
    } else {
      field.Direction = kRead;
    }
    field.Groupby = optGroup.Value() == 1;
    // The node keeps the new values either way; an unchanged pair skips the workbook and the ERP
    // save.
    if (field.Direction == direction && field.Groupby == groupby) return;
  }
  // A second hourglass covers the writing, because the first one has already reset the pointer.
  Hourglass busy(process());
  WriteToWorkbook(field);
  erp::Qarn::SaveSingleProperty(process(), field);
}

void frmExcelFieldTree::WriteToWorkbook(const model::PropertyNode& field) {
  const auto text = [this](long number) { return common::GetResourceString(process(), number); };
  const bool writtenBack = field.Direction == kWrittenBack;
  std::string label = field.Description;
  ResumeNext([&] {
    const long count = TreeView1.Nodes().Count();
    // Puts back the table part that Fill cut from the description, using the node before the last
    // one (items counted from 1), which is the field's own table. 'Amount' becomes 'Amount
    // (Orders)'.
    label += " (" + TreeView1.Nodes().Item(Variant(count - 1)).Text() + ")";
  });
  auto& excel = process().State<model::DesignerContext>().Excel();
  long row = 0, column = 0;
  ResumeNext([&] {
    auto active = excel.ActiveCell();
    row = active->Row();
    column = active->Column();
  });

  // The label cell is the cell above the active data cell when its comment starts with the label,
  // else the cell to its left. For active cell C5, C4 is tried before B5. If neither matches, no
  // note is written.
  ResumeNext([&] {
    std::shared_ptr<platform::excel::Range> labelCell;
    ResumeNext([&] {
      auto above = excel.Cells(Variant(row - 1), Variant(column));
      if (CommentBeginsWith(*above, label)) labelCell = above;
    });
    if (!labelCell) {
      ResumeNext([&] {
        auto left = excel.Cells(Variant(row), Variant(column - 1));
        if (CommentBeginsWith(*left, label)) labelCell = left;
      });
    }
    if (!labelCell) return;
    // The note repeats the label, then the read-only or written-back text, then the grouped text
    // when Group by is set.
    std::string note = label + "\n" + text(writtenBack ? kTextWrittenBack : kTextReadOnly);
    if (field.Groupby) note += "\n" + text(kTextGrouped);
    labelCell->SetNoteText(note);
  });
  ResumeNext([&] {
    auto selection = excel.Selection().As<platform::excel::Range>();
    if (!selection) platform::automation::Raise(platform::automation::err::kObjectVariableNotSet);
    writer::FormatDataCell(*selection, writtenBack);
  });
  ResumeNext([&] {
    // Only the active cell's own comment, if it has one, gets the fixed box size.
    if (auto comment = excel.ActiveCell()->Comment()) {
      auto shape = comment->Shape();
      shape->SetWidth(kCommentWidth);
      shape->SetHeight(kCommentHeight);
    }
  });
}

// --- Buttons and closing -----------------------------------------------------------------------

void frmExcelFieldTree::cmdOK_Click() {
  if (!ApplyFieldProperties()) return;
  ResetAddIn();
  Unload();
}

void frmExcelFieldTree::cmdApply_Click() {
  ApplyFieldProperties();
  cmdApply.SetEnabled(false);
}

void frmExcelFieldTree::cmdCancel_Click() {
  ResetAddIn();
  Unload();
}

void frmExcelFieldTree::Form_Unload(bool&) {
  ResetAddIn();
}

void frmExcelFieldTree::Form_Terminate() {
  // Nothing of the dialog is left to report a failure to.
  try {
    ResetAddIn();
  } catch (const AutomationError&) {
  }
}

void frmExcelFieldTree::ResetAddIn() {
  const auto& context = process().State<model::DesignerContext>();
  // In main-form mode nothing is reset.
  if (!context.StartedFromMainForm) common::ResetMWBStartedProperties(context.Excel());
}

}  // namespace designer::select
