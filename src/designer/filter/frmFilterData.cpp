/*
 * Builds the filter editor's controls, localises them on load and runs the start-up from the first
 * timer tick. The constructor places the design controls and wires their handlers. Form_Load sets
 * the texts and help context and, outside Excel, narrows the dialog. Timer1_Timer stops the timer,
 * then LoadTemplateIntoTree empties the earlier opening's state, makes rows 1 and 2, reads the
 * header and loads the template into the tree, yielding to the message loop between steps and
 * stopping once the dialog has closed. FinishStartUp then enables input and selects the opening
 * field, passing over failures of most of its steps.
 */
#include "designer/filter/frmFilterData.h"

#include <string>

#include "common/DialogFont.h"
#include "common/HelpFile.h"
#include "common/TextLoader.h"
#include "designer/filter/FilterTexts.h"
#include "designer/writer/RegionalFormats.h"
#include "erp/QarnMapping.h"
#include "erp/QarnTemplate.h"
#include "model/DesignerContext.h"
#include "model/StagingArrays.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/ResumeNext.h"
#include "platform/system/Process.h"

namespace designer::filter {

namespace forms = platform::forms;
using platform::automation::AutomationError;
using platform::automation::ResumeNext;

namespace {

// Resource text numbers read through GetResourceString; busy and ready go into the status panel at
// the start and end of the start-up.
constexpr long kTextCaption = 164;
constexpr long kTextConditions = 109;
constexpr long kTextFields = 337;
constexpr long kTextOK = 104;
constexpr long kTextCancel = 105;
constexpr long kTextHelp = 207;
constexpr long kTextBusy = 201;
constexpr long kTextReady = 202;

// Help context ids; Form_Load picks one by host.
constexpr long kWordHelpContext = 5;
constexpr long kExcelHelpContext = 105;

// Word has no value-source column: the dialog is that much narrower.
constexpr long kValueSourceWidth = 1320;
// The joiner moves half as far as the value controls (660 of 1320 twips).
constexpr long kJoinerShift = 660;

// The panel the constructor's single Panels().Add() makes, reached as item 1.
constexpr long kStatusPanel = 1;

}  // namespace

frmFilterData::frmFilterData(platform::system::Process& process) : Form(process, "frmFilterData") {
  SetCaption("Filter on Qarn Fields");
  SetBorderStyle(forms::vbFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(forms::vbStartUpScreen);
  SetWidth(9585);
  SetHeight(4275);

  Label2.Move(120, 240, 3015, 255);
  trvFilterData.Move(120, 600, 3015, 2640);
  trvFilterData.SetImageList(&imgFilterData);
  Label1.Move(3360, 240, 6135, 255);
  frameFilter.Move(3360, 600, 6135, 2640);
  cmdOK.Move(5640, 3360, 1215, 375);
  cmdOK.SetCaption("OK");
  cmdOK.SetDefault(true);
  cmdCancel.Move(6960, 3360, 1215, 375);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  // Cancel and Help close or explain whatever the typed-value box holds.
  cmdCancel.SetCausesValidation(false);
  cmdHelp.Move(8280, 3360, 1215, 375);
  cmdHelp.SetCaption("Help");
  cmdHelp.SetCausesValidation(false);
  Frame1.Move(0, 3840, 9615, 75);
  ctlStatusBar.Move(120, 3960, 9435, 255);
  ctlStatusBar.Panels().Add();
  ctlProgressBar.Move(6240, 3960, 3255, 225);
  ctlProgressBar.SetMin(0);
  ctlProgressBar.SetMax(100);
  ctlProgressBar.SetVisible(false);
  // Fires 100 ms after enabling; Timer1_Timer switches it off, so the start-up runs once.
  Timer1.SetInterval(100);
  Timer1.SetEnabled(true);
  // Main table, single-record child table, other table, field of a single-record table, other
  // field.
  for (const char* picture : {"MainTable", "SingleTable", "Table", "SingleField", "Field"})
    imgFilterData.ListImages().Add(std::nullopt, picture, picture);
  // Row 0 is placed before the row handlers are wired.
  DesignRowZero();

  On(Timer1.Tick, &frmFilterData::Timer1_Timer);
  WireRowHandlers();
  trvFilterData.NodeClick = [this](forms::Node& node) { trvFilterData_NodeClick(node); };
  cmdOK.Click = [this] { cmdOK_Click(); };
  cmdCancel.Click = [this] { cmdCancel_Click(); };
  cmdHelp.Click = [this] { cmdHelp_Click(); };
}

void frmFilterData::Form_Load() {
  common::ApplyDialogFont(*this);
  common::SetHelpFile(process());
  const auto text = [this](long number) { return common::GetResourceString(process(), number); };
  SetCaption(text(kTextCaption));
  Label1.SetCaption(text(kTextConditions));
  Label2.SetCaption(text(kTextFields));
  cmdOK.SetCaption(text(kTextOK));
  cmdCancel.SetCaption(text(kTextCancel));
  cmdHelp.SetCaption(text(kTextHelp));
  if (process().State<model::DesignerContext>().IsExcel()) {
    SetHelpContextID(kExcelHelpContext);
  } else {
    SetHelpContextID(kWordHelpContext);
    TakeOutValueSource();
  }
  // Runs after TakeOutValueSource, so in Word both follow the narrower widths: Help's left becomes
  // 8265 - 1215 - 200 = 6850.
  ctlProgressBar.SetLeft(ctlStatusBar.Width() - 3700);
  cmdHelp.SetLeft(Width() - cmdHelp.Width() - 200);
  ReadDateFormats();
  // Only row 0's picker gets the format here, so ReadDateFormats must have run first.
  ctlDTPicker(0).SetCustomFormat(DateTimeFormat);
  // Input stays off until FinishStartUp.
  AcceptInput(false);
}

// Rows made later copy row 0, so its places give every row the Word layout.
void frmFilterData::TakeOutValueSource() {
  // 9585 - 1320 = 8265 twips in Word.
  SetWidth(Width() - kValueSourceWidth);
  for (forms::Control* wide :
       {static_cast<forms::Control*>(&frameFilter), static_cast<forms::Control*>(&Frame1),
        static_cast<forms::Control*>(&ctlStatusBar)})
    wide->SetWidth(wide->Width() - kValueSourceWidth);
  ctlConjunctor(0).SetLeft(ctlConjunctor(0).Left() - kJoinerShift);
  for (forms::Control* value :
       {static_cast<forms::Control*>(&ctlField(0)), static_cast<forms::Control*>(&ctlFieldEnum(0)),
        static_cast<forms::Control*>(&ctlDTPicker(0))})
    value->SetLeft(value->Left() - kValueSourceWidth);
  // Row 0's value-source list is hidden.
  ctlFilterType(0).SetVisible(false);
  // With Width 8265: Cancel at 8265 - 2430 - 400 = 5435 (right edge 6650, 200 short of Help) and
  // OK at 8265 - 3645 - 600 = 4020.
  cmdCancel.SetLeft(Width() - cmdCancel.Width() - cmdHelp.Width() - 400);
  cmdOK.SetLeft(Width() - cmdOK.Width() - cmdCancel.Width() - cmdHelp.Width() - 600);
}

void frmFilterData::ReadDateFormats() {
  auto& machine = process().machine();
  DateFormat = writer::GetShortDateFormat(machine);
  // For a pattern "d.M.yyyy" and "HH:mm" this gives "d.M.yyyy HH:mm".
  DateTimeFormat = DateFormat + " " + writer::GetTimePattern(machine);
}

// --- The start-up ------------------------------------------------------------------------------

void frmFilterData::Timer1_Timer() {
  // Switched off before any DoEvents, so a later tick cannot start a second start-up.
  Timer1.SetEnabled(false);
  try {
    // False means the dialog closed on the way or the header read refused; only the pointer needs
    // restoring.
    if (!LoadTemplateIntoTree()) {
      forms::ScreenOf(process()).SetMousePointer(forms::vbDefault);
      return;
    }
  } catch (const AutomationError& error) {
    forms::ScreenOf(process()).SetMousePointer(forms::vbDefault);
    forms::MsgBox(process(), error.description(), forms::vbCritical,
                  common::GetResourceString(process(), kTextCaption));
    Unload();
    return;
  }
  FinishStartUp();
}

bool frmFilterData::LoadTemplateIntoTree() {
  const auto& context = process().State<model::DesignerContext>();
  // Must run before rows and tree keys are added, so nothing from an earlier opening collides with
  // them.
  StartAfresh();
  // OK stores under this name, whatever the context holds later.
  loadedTemplate_ = context.TemplateName;
  SetFocus();
  ctlStatusBar.SetLeft(100);
  ctlStatusBar.Panels().Item(kStatusPanel).SetText(common::GetResourceString(process(), kTextBusy));
  ctlProgressBar.SetVisible(true);
  ShowProgress(5);
  forms::ScreenOf(process()).SetMousePointer(forms::vbHourglass);
  // While false, the row handlers set controls only and build no filters.
  RowsReady = false;
  LastRowIndex = 0;
  // LastRowIndex 0 plus two new rows gives rows 0 to 2, which the loop below fills.
  AddConditionRow();
  AddConditionRow();
  ShowProgress(8);
  // Each Yield lets Cancel or the close box act; false ends the start-up.
  if (!Yield()) return false;
  for (long row = 0; row <= 2; ++row) FillConditionLists(row);
  ShowProgress(10);
  if (!Yield()) return false;

  if (!erp::Qarn::ReadTemplateHeader(process())) {
    // The header read has said why.
    forms::ScreenOf(process()).SetMousePointer(forms::vbDefault);
    Unload();
    return false;
  }
  ShowProgress(15);
  if (!Yield()) return false;
  // Excel loads the whole template (empty reference); Word passes its field so only that field's
  // group is loaded.
  startUpFilters_ = erp::Qarn::LoadTemplateForFilter(
      process(), context.IsExcel() ? "" : context.OfficeReference,
      [this](int value) { ShowProgress(static_cast<float>(value)); });
  if (!Yield()) return false;
  ConstraintCollections.Clear();
  FillTree();
  return Yield();
}

// Every opening starts from nothing: the model, the staging arrays and the per-field state of an
// earlier opening would otherwise collide with the keys this one adds.
void frmFilterData::StartAfresh() {
  model::EmptyTemplateModel(process());
  ConstraintCollections.Clear();
  ErpFieldNames.Clear();
  FilterNodes.Clear();
  FilterCellFields.clear();
  CurrentFilterNode = nullptr;
  LoadedReferences = {};
  CurrentReferences = {};
  startUpFilters_ = {};
  editedFields_.Clear();
  keptRows_.clear();
  keptRowsLost_ = false;
}

// DoEvents may run an unload, so the loaded state is checked afterwards.
bool frmFilterData::Yield() {
  forms::DoEvents(process());
  return IsLoaded();
}

void frmFilterData::FinishStartUp() {
  AcceptInput(true);
  // Each step runs under ResumeNext, so a failing one does not stop the next; the mouse pointer is
  // reset unguarded.
  ResumeNext([&] { SelectStartUpField(); });
  ResumeNext([&] { ShowProgress(100); });
  forms::ScreenOf(process()).SetMousePointer(forms::vbDefault);
  ResumeNext([&] { ctlProgressBar.SetVisible(false); });
  ResumeNext([&] {
    ctlStatusBar.Panels()
        .Item(kStatusPanel)
        .SetText(common::GetResourceString(process(), kTextReady));
  });
}

// The field the dialog was opened for: a Word field, an Excel field's Name or the Name of a cell
// whose value one of the filters takes (then its field); without one the first node, a table.
void frmFilterData::SelectStartUpField() {
  // A reference into the shared context, so a reference cell's Name is overwritten there by its
  // owner's field name.
  auto& reference = process().State<model::DesignerContext>().OfficeReference;
  auto& nodes = trvFilterData.Nodes();
  forms::Node* node = nullptr;
  // Without a reference the first node of the tree is taken, or none when the tree is empty.
  if (reference.empty()) {
    const auto all = nodes.All();
    if (!all.empty()) node = all.front();
  } else {
    if (reference.starts_with(kCellFilterPrefix)) {
      const auto owner = FilterCellFields.find(reference);
      if (owner != FilterCellFields.end()) reference = owner->second;
    }
    // When no node has the name, the selection stays as it was and may be none.
    if (forms::Node* named = nodes.Find(reference)) trvFilterData.SetSelectedItem(named);
    node = trvFilterData.SelectedItem();
    if (node) ResumeNext([&] { node->EnsureVisible(); });
  }
  // Runs the click handler directly to load the chosen node into the rows.
  if (node) trvFilterData_NodeClick(*node);
}

// While the start-up fills the tree and the rows, nothing of them may change a field's filters,
// and OK would save filters not loaded yet.
void frmFilterData::AcceptInput(bool accept) {
  // Cancel and Help are left enabled so the dialog can close during the start-up.
  trvFilterData.SetEnabled(accept);
  frameFilter.SetEnabled(accept);
  cmdOK.SetEnabled(accept);
}

void frmFilterData::ShowProgress(float value) {
  // The bar runs from 0 to 100, set in the constructor.
  ctlProgressBar.SetValue(value);
}

}  // namespace designer::filter
