/*
 * Implements the template test dialog. The constructor builds kRows selection rows inside the
 * frame plus a second column of zoom images. Form_Load reads the template's table and, when there
 * is one, its selection data, then ResizeControls fits the form to what is shown. The table can
 * change by typing, checked when the box is left, or through frmTablesQarnTemplate; both paths run
 * DetermineSelectionData and turn Defaults and Test on through EnableRun. Zoom images hand off to
 * frmEnumSelect or frmDateSelect through the shared PickedValues state.
 */
#include "designer/admin/frmTestQarnTemplate.h"

#include "common/DialogFont.h"
#include "common/HelpFile.h"
#include "common/TextLoader.h"
#include "designer/admin/PickedValues.h"
#include "designer/admin/SelectionDates.h"
#include "designer/admin/frmDateSelect.h"
#include "designer/admin/frmEnumSelect.h"
#include "designer/admin/frmTablesQarnTemplate.h"
#include "designer/wizard/SelectedTable.h"
#include "erp/QarnProtocol.h"
#include "model/DesignerContext.h"
#include "platform/automation/Text.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace designer::admin {

namespace forms = platform::forms;

namespace {

constexpr long kTextCaption = 440;
constexpr long kTextCancel = 105;
constexpr long kTextDefaults = 448;
constexpr long kTextTest = 442;
constexpr long kTextHelp = 207;
constexpr long kTextSelection = 241;
constexpr long kTextTemplateName = 157;
constexpr long kTextTemplateTable = 435;
constexpr long kTextFrom = 445;
constexpr long kTextTo = 446;

// The rows' places in the frame.
constexpr long kFirstRowTop = 600;
// Row i sits at 600 + 360*i inside the frame, so row 0 is at 600 and row 2 at 1320.
constexpr long kRowStep = 360;
// What a row without a label takes off the frame beyond its box's height.
constexpr long kRowGap = 50;

// Common look of every zoom image: a fixed 225 by 240 size, a stretched picture and a custom
// pointer.
void DesignZoomImage(forms::Image& image, long left, long top) {
  image.Move(left, top, 225, 240);
  image.SetStretch(true);
  image.SetMousePointer(forms::vbCustom);
}

}  // namespace

frmTestQarnTemplate::frmTestQarnTemplate(platform::system::Process& process)
    : Form(process, "frmTestQarnTemplate") {
  SetCaption("Test Template");
  SetBorderStyle(forms::vbFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(forms::vbStartUpScreen);
  SetClientSize(10245, 4665);
  lblTemplateName.Move(120, 240, 2295, 255);
  txtTemplateName.Move(2520, 240, 5295, 285);
  txtTemplateName.SetLocked(true);
  txtTemplateName.SetBackColor(forms::vbButtonFace);
  lblTemplateTable.Move(120, 720, 2295, 255);
  txtTemplateTable.Move(2520, 720, 975, 285);
  txtTemplateTable.SetMaxLength(8);
  txtTemplateTable.SetHideSelection(false);
  DesignZoomImage(imgZoomTables, 3480, 720);
  txtTemplateTableDescription.Move(3960, 720, 3855, 285);
  txtTemplateTableDescription.SetLocked(true);
  txtTemplateTableDescription.SetBackColor(forms::vbButtonFace);
  fraSelectionData.Move(120, 1200, 9975, 2895);
  lblFrom.SetContainer(&fraSelectionData);
  lblTo.SetContainer(&fraSelectionData);
  lblFrom.Move(3000, 240, 1575, 255);
  lblTo.Move(6480, 240, 975, 255);
  // Element i of each control array is added before it is used; index i holds the label, the from
  // box, the first zoom image and the to box of row i.
  for (int i = 0; i < kRows; ++i) {
    const long top = kFirstRowTop + kRowStep * i;
    forms::Control* row[] = {&lblLabel.Add(i), &txtFieldFrom.Add(i), &cmdZoom.Add(i),
                             &txtFieldTo.Add(i)};
    for (forms::Control* control : row) control->SetContainer(&fraSelectionData);
    lblLabel[i].Move(180, top, 2600, 255);
    txtFieldFrom[i].Move(3000, top, 2895, 285);
    txtFieldFrom[i].SetMaxLength(50);
    DesignZoomImage(cmdZoom[i], 5880, top);
    txtFieldTo[i].Move(6480, top, 2895, 285);
    txtFieldTo[i].SetMaxLength(50);
  }
  // The second zoom column uses indexes kRows to 2*kRows-1, so image i+kRows belongs to row i's to
  // box, at left 9360.
  for (int i = 0; i < kRows; ++i) {
    cmdZoom.Add(i + kRows).SetContainer(&fraSelectionData);
    DesignZoomImage(cmdZoom[i + kRows], 9360, kFirstRowTop + kRowStep * i);
  }
  cmdTest.Move(4920, 4200, 1215, 375);
  cmdTest.SetCaption("Test");
  cmdTest.SetDefault(true);
  cmdDefaults.Move(6240, 4200, 1215, 375);
  cmdDefaults.SetCaption("Defaults");
  cmdCancel.Move(7560, 4200, 1215, 375);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.SetCausesValidation(false);
  cmdHelp.Move(8880, 4200, 1215, 375);
  cmdHelp.SetCaption("Help");
  cmdHelp.SetCausesValidation(false);

  txtTemplateTable.Change = [this] { txtTemplateTable_Change(); };
  txtTemplateTable.Validate = [this](bool& cancel) { txtTemplateTable_Validate(cancel); };
  imgZoomTables.Click = [this] { imgZoomTables_Click(); };
  // Each element's handler captures its own index, so row 3's from box calls
  // txtFieldFrom_Change(3).
  txtFieldFrom.Wire([this](forms::TextBox& box, int index) {
    box.Change = [this, index] { txtFieldFrom_Change(index); };
  });
  cmdZoom.Wire([this](forms::Image& image, int index) {
    image.Click = [this, index] { cmdZoom_Click(index); };
  });
  On(cmdTest.Click, &frmTestQarnTemplate::cmdTest_Click);
  cmdDefaults.Click = [this] {
    DetermineSelectionData(txtTemplateName.Text(), txtTemplateTable.Text());
  };
  cmdCancel.Click = [this] { Unload(); };
  // Help sends F1, so the help context set in Form_Load, 108 for Excel and 8 otherwise, picks the
  // topic.
  cmdHelp.Click = [this] { machine().windows().SendKeys("{F1}"); };
}

void frmTestQarnTemplate::Form_Load() {
  const auto& context = process().State<model::DesignerContext>();
  txtTemplateName.SetText(context.TemplateName);
  // Runs before any resize, so the design heights are kept as the baseline that ResizeControls
  // restores.
  InitializeControls();
  common::ApplyDialogFont(*this);
  common::SetHelpFile(process());
  // Only Excel lets the table be changed; otherwise the table box is locked and out of the tab
  // order, and the chooser image is hidden.
  if (context.IsExcel()) {
    SetHelpContextID(108);
  } else {
    txtTemplateTable.SetBackColor(forms::vbButtonFace);
    txtTemplateTable.SetLocked(true);
    txtTemplateTable.SetTabStop(false);
    imgZoomTables.SetVisible(false);
    SetHelpContextID(8);
  }
  const auto text = [this](long number) { return common::GetResourceString(process(), number); };
  cmdCancel.SetCaption(text(kTextCancel));
  cmdDefaults.SetCaption(text(kTextDefaults));
  cmdTest.SetCaption(text(kTextTest));
  cmdHelp.SetCaption(text(kTextHelp));
  fraSelectionData.SetCaption(text(kTextSelection));
  SetCaption(text(kTextCaption));
  lblTemplateName.SetCaption(text(kTextTemplateName));
  lblTemplateTable.SetCaption(text(kTextTemplateTable));
  lblFrom.SetCaption(text(kTextFrom));
  lblTo.SetCaption(text(kTextTo));

  ReadTemplateTable(txtTemplateName.Text());
  // A non-empty TableMessage after the read is shown without a title and ends the process.
  if (!TableMessage.empty()) {
    forms::MsgBox(process(), TableMessage, forms::vbOKOnly);
    process().End();
  }
  // Blanks are trimmed before the emptiness test, so a table of only blanks counts as none.
  txtTemplateTable.SetText(erp::TrimBlanks(txtTemplateTable.Text()));
  const bool hasTable = !txtTemplateTable.Text().empty();
  if (hasTable) DetermineSelectionData(txtTemplateName.Text(), txtTemplateTable.Text());
  // Action 1 hides the selection frame; action 2 shows it fitted to the used rows.
  ResizeControls(hasTable ? 2 : 1);
  EnableRun(hasTable);
}

void frmTestQarnTemplate::InitializeControls() {
  KeptFormHeight = Height();
  KeptFrameHeight = fraSelectionData.Height();
  KeptButtonTop = cmdTest.Top();
  // lblLabel[1]'s height is kept as the height that ResizeControls restores to every label.
  KeptLabelHeight = lblLabel[1].Height();
}

// Always starts from the kept design sizes, so repeated calls never shrink further. Action 1 takes
// the whole frame height off the form and moves the buttons up. Action 2, for each row with an
// empty label, removes the from box's height plus kRowGap from the form, the buttons and the
// frame, and collapses the label; two empty rows with 285-high boxes take 2*(285+50) = 670 off.
// Any other value leaves the design sizes.
void frmTestQarnTemplate::ResizeControls(std::int16_t Action) {
  forms::CommandButton* buttons[] = {&cmdCancel, &cmdDefaults, &cmdTest, &cmdHelp};
  for (auto* button : buttons) button->SetTop(KeptButtonTop);
  SetHeight(KeptFormHeight);
  fraSelectionData.SetHeight(KeptFrameHeight);
  for (int i = 0; i < kRows; ++i) lblLabel[i].SetHeight(KeptLabelHeight);
  const auto shorten = [&](long by) {
    for (auto* button : buttons) button->SetTop(button->Top() - by);
    SetHeight(Height() - by);
  };
  if (Action == 1) {
    shorten(fraSelectionData.Height());
    fraSelectionData.SetVisible(false);
  } else if (Action == 2) {
    for (int i = 0; i < kRows; ++i) {
      if (!lblLabel[i].Caption().empty()) continue;
      const long by = txtFieldFrom[i].Height() + kRowGap;
      shorten(by);
      fraSelectionData.SetHeight(fraSelectionData.Height() - by);
      lblLabel[i].SetHeight(0);
    }
    fraSelectionData.SetVisible(true);
  }
}

// Empties and hides every row and clears its domain and type, and hides all 2*kRows zoom images;
// SetSelectionFields shows one row again.
void frmTestQarnTemplate::InitializeSelectionFields() {
  for (int i = 0; i < kRows; ++i) {
    SelectionDomains[i].clear();
    SelectionTypes[i].clear();
    for (forms::TextBox* box : {&txtFieldFrom[i], &txtFieldTo[i]}) {
      box->SetText({});
      box->SetVisible(false);
    }
  }
  for (int i = 0; i < 2 * kRows; ++i) cmdZoom[i].SetVisible(false);
}

void frmTestQarnTemplate::SetSelectionFields(int Index) {
  txtFieldFrom[Index].SetVisible(true);
  txtFieldTo[Index].SetVisible(true);
  // A row with an empty type shows its boxes without zoom images; otherwise both of its images,
  // Index and Index+kRows, are shown.
  if (SelectionTypes[Index].empty()) return;
  cmdZoom[Index].SetVisible(true);
  cmdZoom[Index + kRows].SetVisible(true);
}

void frmTestQarnTemplate::ProcessZoomSelection(int Index, const std::string& ZoomValue) {
  // Indexes below kRows address a from box, the rest the to box of row Index-kRows; for example,
  // index kRows+1 fills txtFieldTo[1].
  forms::TextBox& box = Index < kRows ? txtFieldFrom[Index] : txtFieldTo[Index - kRows];
  box.SetText(ZoomValue);
  box.SetFocus();
}

void frmTestQarnTemplate::EnableRun(bool enabled) {
  cmdDefaults.SetEnabled(enabled);
  cmdTest.SetEnabled(enabled);
}

void frmTestQarnTemplate::txtTemplateTable_Change() {
  if (txtTemplateTable.Text().empty()) txtTemplateTableDescription.SetText({});
}

// Lowercases the table before checking that it belongs to the template. On success, the frame is
// refitted only when Defaults was off, which means the frame was hidden. On failure, the
// description is cleared, the frame hidden and Run disabled, and cancel keeps the focus in the
// box.
void frmTestQarnTemplate::txtTemplateTable_Validate(bool& cancel) {
  if (!txtTemplateTable.Text().empty())
    txtTemplateTable.SetText(platform::automation::LCase(txtTemplateTable.Text()));
  if (CheckTemplateTablePresent(txtTemplateName.Text(), txtTemplateTable.Text())) {
    DetermineSelectionData(txtTemplateName.Text(), txtTemplateTable.Text());
    if (!cmdDefaults.Enabled()) ResizeControls(2);
    EnableRun(true);
    return;
  }
  txtTemplateTableDescription.SetText({});
  ResizeControls(1);
  EnableRun(false);
  cancel = true;
}

// The chooser lists the tables of this dialog's template, which may no longer be the one the
// process last stored.
void frmTestQarnTemplate::imgZoomTables_Click() {
  auto& choice = process().State<wizard::TableChoice>();
  const bool hasTable = !txtTemplateTable.Text().empty();
  // Presets the chooser with the current table, or with "" so that no row is preselected.
  choice.SelectedTable = hasTable ? txtTemplateTable.Text() : std::string();
  choice.SelectedTableDescription = hasTable ? txtTemplateTableDescription.Text() : std::string();
  forms::DefaultInstance<frmTablesQarnTemplate>(process())->ShowFor(txtTemplateName.Text());
  // An empty choice, after Cancel or a closed chooser, leaves the dialog unchanged.
  if (choice.SelectedTable.empty()) return;
  txtTemplateTable.SetText(choice.SelectedTable);
  txtTemplateTableDescription.SetText(choice.SelectedTableDescription);
  DetermineSelectionData(txtTemplateName.Text(), txtTemplateTable.Text());
  ResizeControls(2);
  // The chooser offers only the template's own tables, so the table needs no further check.
  EnableRun(true);
}

void frmTestQarnTemplate::txtFieldFrom_Change(int index) {
  const std::string& from = txtFieldFrom[index].Text();
  // A from value other than empty or "0" is copied to the to box, so a single value becomes a
  // range of one; each further edit of the from box overwrites the to box again.
  if (!from.empty() && from != "0") txtFieldTo[index].SetText(from);
}

// Date rows of both kinds open the date picker: they show their zoom images and send dates.
void frmTestQarnTemplate::cmdZoom_Click(int index) {
  // Either zoom image of a row maps back to that row; for example, index kRows+2 is row 2.
  const int row = index < kRows ? index : index - kRows;
  auto& picked = process().State<PickedValues>();
  // The row's domain goes into PickedValues before either picker opens.
  picked.EnumDomain = SelectionDomains[row];
  std::string value;
  // Rows of type "1" pick an enumeration code and rows accepted by IsDateRow pick a date; any
  // other type does nothing.
  if (SelectionTypes[row] == "1") {
    forms::DefaultInstance<frmEnumSelect>(process())->Show(forms::vbModal);
    value = picked.SelectedEnumCode;
  } else if (IsDateRow(SelectionTypes[row])) {
    forms::DefaultInstance<frmDateSelect>(process())->Show(forms::vbModal);
    value = picked.SelectedDate;
  } else {
    return;
  }
  // An empty result leaves the box as it was; otherwise the value is written and the box takes the
  // focus.
  if (!value.empty()) ProcessZoomSelection(index, value);
}

void frmTestQarnTemplate::cmdTest_Click() {
  // The dialog stays open when ProcessSelectionData fails or TestMessage is not empty.
  if (ProcessSelectionData(txtTemplateName.Text(), txtTemplateTable.Text()) && TestMessage.empty())
    Unload();
}

}  // namespace designer::admin
