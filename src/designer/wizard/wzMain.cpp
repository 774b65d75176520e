/*
 * Sets up the wizard form, starts it, moves between its steps, checks the insert location and
 * resets the add-in on close. Load applies the dialog font and the numbered texts, sizes the first
 * list columns, shows only step 0's frame, records the active cell as the location and starts
 * Timer1. The timer's first tick runs StartUp exactly once. Next and Back keep CurrentStep, the
 * visible frame and the side panel's arrow and done marks in step with each other, and EnterStep
 * prepares the step Next arrives at. Unload and Terminate both run ResetAddIn, which swallows
 * automation errors.
 */
#include "designer/wizard/wzMain.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/AddInMacros.h"
#include "common/DialogFont.h"
#include "common/HelpFile.h"
#include "common/RegistryValues.h"
#include "common/TextLoader.h"
#include "designer/select/frmFind.h"
#include "designer/writer/ExcelRowGroups.h"
#include "designer/writer/InsertLocation.h"
#include "designer/writer/KeyFieldCheck.h"
#include "designer/writer/WriterState.h"
#include "erp/QarnMapping.h"
#include "erp/QarnTemplate.h"
#include "model/DesignerContext.h"
#include "model/KeyPath.h"
#include "model/PublicDeclarations.h"
#include "model/StagingArrays.h"
#include "model/Tree.h"
#include "platform/automation/AutomationError.h"
#include "platform/excel/Excel.h"
#include "platform/forms/FormsHost.h"
#include "platform/forms/Screen.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace designer::wizard {

namespace forms = platform::forms;
using platform::automation::AutomationError;

namespace {

// The wizard's caption, which no text replaces, titles its own boxes.
constexpr const char* kCaption = "Insert Qarn Fields Wizard";

// Step numbers index WizardFrame, lblPicture and imgStep alike; step 0, the start frame, has no
// constant of its own.
constexpr int kStepLocation = 1;
constexpr int kStepTables = 2;
constexpr int kStepFields = 3;
constexpr int kStepGroup = 4;
constexpr int kStepWrite = 5;
constexpr int kStepFinish = 6;
// imgStep(step) is a step's arrow, imgStep(step + kDoneMarks) its done mark.
constexpr int kDoneMarks = 7;

// Picture names for imgScreens: the start picture at step 0, the steps picture from step 1 up to
// step 5, and the finish picture at step 6.
constexpr const char* kBitmapStart = "101";
constexpr const char* kBitmapSteps = "102";
constexpr const char* kBitmapFinish = "103";

// Package (2), module (3) and table (3) codes run together; KeepFieldsOfOtherTables compares this
// many leading characters of a chosen field's key with GroupTable.
constexpr std::size_t kTableCodeLength = 8;

// Find's caption is the one button text outside the run of numbers 320 to 324.
constexpr long kTextCmdFind = 121;

// The texts by number that the form's load sets, by control name.
struct TextOf {
  // Looked up through Controls<> by name, so a name here must match a control added by that name.
  std::string_view control;
  long number;
};
constexpr TextOf kLabelTexts[] = {
    {"lblStart", 300},          {"lblTables", 301}, {"lblRecentTables", 302},
    {"lblworkbookTables", 303}, {"lblTree", 304},   {"lblTableTree", 305},
    {"lblWrite", 306},          {"lblGroup", 308},  {"lblAboutGroups", 309},
    {"lblLocation", 310},       {"lblFinish", 311}, {"lblAboutGroupsTooltip", 312},
    {"lblFields", 313},
};
constexpr TextOf kButtonTexts[] = {
    {"cmdCancel", 320}, {"cmdBack", 321}, {"cmdNext", 322},
    {"cmdFinish", 323}, {"cmdMore", 324}, {"cmdFind", kTextCmdFind},
};
// The first column headers.
constexpr TextOf kHeaderTexts[] = {
    {"lvwTables", 325},          {"lvwSelectedTables", 325},    {"ListView2", 326},
    {"lvwFieldsToGroup", 327},   {"lvwPropertiesToWrite", 327}, {"lvwGroupedFields", 328},
    {"lvwWriteProperties", 329},
};
// The lists whose first column is 100 twips narrower than the list.
constexpr std::string_view kSizedLists[] = {
    "lvwTables",        "lvwSelectedTables", "ListView1",          "ListView2",
    "lvwFieldsToGroup", "lvwGroupedFields",  "lvwWriteProperties", "lvwPropertiesToWrite"};

// A chosen field's label in the location question: its description, the chosen-field text up to
// the blank before its first "(" (the text whole when it has none).
std::string FieldLabel(const std::string& chosenText) {
  // find returns npos when there is no "(", and substr(0, npos) then keeps the whole text; "Name
  // (Customer)" becomes "Name " here.
  std::string label = chosenText.substr(0, chosenText.find('('));
  // Only a cut text loses its trailing blank, so "Name " becomes "Name"; a text without "(" keeps
  // any trailing blank it has.
  if (label.size() < chosenText.size() && label.ends_with(' ')) label.pop_back();
  return label;
}

}  // namespace

void wzMain::WireEvents() {
  On(Timer1.Tick, &wzMain::Timer1_Timer);
  On(cmdNext.Click, &wzMain::cmdNext_Click);
  On(cmdBack.Click, &wzMain::cmdBack_Click);
  On(cmdFinish.Click, &wzMain::cmdFinish_Click);
  // Cancel unloads directly; the close path then runs through Form_Unload like any other close.
  cmdCancel.Click = [this] { Unload(); };
  On(cmdCellSelect.Click, &wzMain::cmdCellSelect_Click);
  On(cmdFind.Click, &wzMain::cmdFind_Click);
  On(txtLocation.Validate, &wzMain::txtLocation_Validate);
  // The about-groups label toggles the tooltip label, and a click on the tooltip itself only hides
  // it.
  lblAboutGroups.Click = [this] {
    lblAboutGroupsTooltip.SetVisible(!lblAboutGroupsTooltip.Visible());
  };
  lblAboutGroupsTooltip.Click = [this] { lblAboutGroupsTooltip.SetVisible(false); };
  WireTableEvents();
  WireListEvents();
}

// --- Load and close ---------------------------------------------------------------------------

void wzMain::Form_Load() {
  // Applied first, so that the bold copies taken below start from the dialog font rather than the
  // design font.
  common::ApplyDialogFont(*this);
  // The step names stand out from the dialog font.
  for (auto* name : lblPicture.Elements()) {
    forms::Font bold = name->Font();
    bold.Bold = true;
    name->SetFont(bold);
  }
  // Read before the next line, because WriteStepOff compares against this value.
  DesignerSetting = common::ReadInstallationValue(machine());
  if (WriteStepOff()) lblPicture[kStepWrite].SetForeColor(forms::vbRed);
  common::SetHelpFile(process());
  // Only frame 0 is left visible, which matches CurrentStep being set to 0.
  for (auto* frame : WizardFrame.Elements()) frame->SetVisible(frame == &WizardFrame[0]);
  CurrentStep = 0;
  for (auto name : kSizedLists) {
    auto& list = Controls<forms::ListView>(name);
    // With a list 4000 twips wide, the first column becomes 3900.
    list.ColumnHeaders().Item(1).SetWidth(static_cast<float>(list.Width() - 100));
  }
  SetTexts();

  // For example, "Sheet1!$C$5"; the same text becomes the fallback that Validate restores when a
  // typed location is refused.
  auto cell = process().State<model::DesignerContext>().Excel().ActiveCell();
  LastLocation = cell->Worksheet()->Name() + "!" + cell->AddressLocal();
  txtLocation.SetText(LastLocation);
  imgScreens.SetPicture(kBitmapStart);
  // Load itself reaches neither the template nor the ERP; all of that waits for the tick.
  Timer1.SetEnabled(true);
}

void wzMain::SetTexts() {
  for (const auto& [name, number] : kLabelTexts)
    Controls<forms::Label>(name).SetCaption(Text(number));
  for (const auto& [name, number] : kButtonTexts)
    Controls<forms::CommandButton>(name).SetCaption(Text(number));
  for (const auto& [name, number] : kHeaderTexts)
    Controls<forms::ListView>(name).ColumnHeaders().Item(1).SetText(Text(number));
}

// The add-in may be gone by now (its workbook closed): the wizard closes all the same.
void wzMain::ResetAddIn() {
  // Only AutomationError is swallowed; any other exception still leaves the close handler.
  try {
    common::ResetMWBStartedProperties(process().State<model::DesignerContext>().Excel());
  } catch (const AutomationError&) {
  }
}

void wzMain::Form_Unload(bool&) {
  ResetAddIn();
}

void wzMain::Form_Terminate() {
  ResetAddIn();
  // The reset runs before End, because nothing runs after the process ends.
  process().End();
}

// --- Start-up ---------------------------------------------------------------------------------

void wzMain::Timer1_Timer() {
  // Disabled before StartUp, so the start-up runs once even when it throws.
  Timer1.SetEnabled(false);
  try {
    StartUp();
  } catch (const AutomationError& error) {
    // StartUp leaves the hourglass on when it throws, so the default pointer is restored before
    // the message box.
    forms::ScreenOf(process()).SetMousePointer(forms::vbDefault);
    forms::MsgBox(process(), error.description(), forms::vbCritical, kCaption);
    Unload();
  }
}

void wzMain::StartUp() {
  auto& screen = forms::ScreenOf(process());
  // Called again after each stage, so the hourglass is set anew before the next stage, whatever
  // the previous stage left the pointer as.
  const auto busy = [&] { screen.SetMousePointer(forms::vbHourglass); };
  busy();
  model::EmptyTemplateModel(process());
  if (!erp::Qarn::ReadTemplateHeader(process())) {
    // The header read has said why.
    screen.SetMousePointer(forms::vbDefault);
    Unload();
    return;
  }
  busy();
  erp::Qarn::LoadTemplateForWizard(process());
  busy();
  model::GoToExcelCell(process(), txtLocation.Text());
  busy();
  // The group itself is not kept; the call matters for the GroupTable it records, which
  // FillTableLists then limits the tables to.
  std::shared_ptr<platform::excel::DefinedName> group;
  writer::FindGroupAtLocation(process(), group);
  busy();
  FillTableLists();
  screen.SetMousePointer(forms::vbDefault);
}

// --- Next and Back ----------------------------------------------------------------------------

bool wzMain::WriteStepOff() const {
  return DesignerSetting == common::kInstallationNoWriteBack;
}

void wzMain::cmdNext_Click() {
  auto& screen = forms::ScreenOf(process());
  screen.SetMousePointer(forms::vbHourglass);
  const int from = CurrentStep;
  // From step 4 with the write step off, Next jumps straight to step 6.
  const bool skipWrite = from == kStepGroup && WriteStepOff();
  const int to = skipWrite ? kStepFinish : from + 1;
  if (from == kStepWrite || skipWrite) {
    const writer::KeyFieldForm form{TreeView1, &lvwFieldsToGroup, &lvwPropertiesToWrite,
                                    &ListView2};
    // True selects wizard mode; false means the designer cancelled.
    const bool keyFieldsComplete =
        writer::AddMissingKeyFields(process(), lvwDummy.ListItems(), true, form);
    // Tags and Finish's state are updated before the result is checked, so they change even when
    // the step is kept.
    TagChosenFields();
    UpdateFinish();
    if (!keyFieldsComplete) {
      screen.SetMousePointer(forms::vbDefault);
      return;
    }
  }
  // The new frame is shown before the old one is hidden.
  WizardFrame[to].SetVisible(true);
  WizardFrame[from].SetVisible(false);
  imgStep[from].SetVisible(false);
  // Every step passed gets its done mark. Going from 4 to 6, marks 11 and 12 are shown, so the
  // skipped step 5 gets one too, and mark 13 is hidden.
  for (int step = from; step < to; ++step) imgStep[step + kDoneMarks].SetVisible(true);
  imgStep[to + kDoneMarks].SetVisible(false);
  imgStep[to].SetVisible(true);
  // The narrowing cast is harmless, since steps run only from 0 to 6.
  CurrentStep = static_cast<std::int16_t>(to);
  cmdBack.SetEnabled(true);
  EnterStep(to);
  screen.SetMousePointer(forms::vbDefault);
}

// What a step needs as Next shows it.
void wzMain::EnterStep(int step) {
  switch (step) {
    case kStepLocation:
      imgScreens.SetPicture(kBitmapSteps);
      break;
    case kStepTables:
      // Next stays disabled on step 2 while no table is on the right, and on step 3 while no field
      // is chosen.
      if (lvwSelectedTables.ListItems().Count() == 0) cmdNext.SetEnabled(false);
      break;
    case kStepFields: {
      auto& nodes = TreeView1.Nodes();
      // Nodes are indexed from 1 by position, so the first root gets selected and expanded when
      // nothing is selected yet.
      if (!TreeView1.SelectedItem() && nodes.Count() > 0) {
        forms::Node& first = nodes.Item(platform::automation::Variant(1L));
        TreeView1.SetSelectedItem(&first);
        first.SetExpanded(true);
      }
      if (ListView2.ListItems().Count() == 0) cmdNext.SetEnabled(false);
      TreeView1.SetFocus();
      break;
    }
    case kStepGroup:
      UpdateGroupButtons();
      break;
    case kStepWrite:
      UpdateWriteButtons();
      cmdNext.SetDefault(true);
      break;
    case kStepFinish:
      imgScreens.SetPicture(kBitmapFinish);
      cmdFinish.SetDefault(true);
      // Step 6 is the last step, so only Finish remains.
      cmdNext.SetEnabled(false);
      break;
    default:
      break;
  }
}

void wzMain::cmdBack_Click() {
  auto& screen = forms::ScreenOf(process());
  screen.SetMousePointer(forms::vbHourglass);
  const int from = CurrentStep;
  // Back from 6 with the write step off returns to 4, mirroring the skip Next made.
  const int to = from == kStepFinish && WriteStepOff() ? kStepGroup : from - 1;
  WizardFrame[to].SetVisible(true);
  WizardFrame[from].SetVisible(false);
  imgStep[from].SetVisible(false);
  // Clears the done marks from the target step through the step being left: going from 6 to 4
  // hides marks 11, 12 and 13, and going from 3 to 2 hides marks 9 and 10.
  for (int step = to; step <= from; ++step) imgStep[step + kDoneMarks].SetVisible(false);
  imgStep[to].SetVisible(true);
  CurrentStep = static_cast<std::int16_t>(to);
  // Re-enabled because steps 2, 3 and 6 may have disabled Next.
  cmdNext.SetEnabled(true);
  if (to == 0) {
    imgScreens.SetPicture(kBitmapStart);
    cmdBack.SetEnabled(false);
  } else if (from == kStepFinish) {
    imgScreens.SetPicture(kBitmapSteps);
  }
  screen.SetMousePointer(forms::vbDefault);
}

void wzMain::UpdateFinish() {
  cmdFinish.SetEnabled(ListView2.ListItems().Count() > 0);
}

// --- The insert location ----------------------------------------------------------------------

void wzMain::txtLocation_Validate(bool& cancel) {
  auto& screen = forms::ScreenOf(process());
  screen.SetMousePointer(forms::vbHourglass);
  // Held by reference, so changes made by FindGroupAtLocation and KeepFieldsOfOtherTables show
  // here; previous is a copy taken before either call.
  auto& groupTable = process().State<writer::WriterState>().GroupTable;
  const std::string previous = groupTable;
  // No cell of this workbook: the location accepted last stays, in the box and in Excel.
  if (!writer::GoToTypedLocation(process(), txtLocation, LastLocation, kCaption)) {
    screen.SetMousePointer(forms::vbDefault);
    cancel = true;
    return;
  }
  std::shared_ptr<platform::excel::DefinedName> group;
  const bool inGroup = writer::FindGroupAtLocation(process(), group);
  // A location inside a group of the same table as before changes nothing. Otherwise the lists are
  // refilled, unless the location lies in a group and the designer refuses to let the other
  // tables' fields go.
  if (!(inGroup && groupTable == previous)) {
    if (inGroup && !KeepFieldsOfOtherTables(previous)) {
      cancel = true;
      screen.SetMousePointer(forms::vbDefault);
      return;
    }
    UpdateFinish();
    FillTableLists();
  }
  // Updated only after the location has been accepted, so LastLocation always holds a location
  // that passed this check.
  LastLocation = txtLocation.Text();
  screen.SetMousePointer(forms::vbDefault);
}

// Into the row group at the location only fields of the group's own table can go: the chosen
// fields of other tables, and the other tables, go when the designer agrees. A group whose table
// is not known keeps every field. False when the designer keeps them (the former location back).
bool wzMain::KeepFieldsOfOtherTables(const std::string& previousGroupTable) {
  auto& groupTable = process().State<writer::WriterState>().GroupTable;
  if (groupTable.empty()) return true;
  const auto ofOtherTable = [&](const forms::ListItem& item) {
    // A key whose first eight characters differ from GroupTable belongs to another table.
    return item.Key().substr(0, kTableCodeLength) != groupTable;
  };
  std::vector<std::string> labels;
  for (auto* item : ListView2.ListItems().All())
    if (ofOtherTable(*item)) labels.push_back(FieldLabel(item->Text()));
  // Nothing to give up, so no question is asked.
  if (labels.empty()) return true;
  const long answer =
      forms::MsgBox(process(), writer::OtherTablesQuestion(process(), groupTable, labels),
                    forms::vbYesNo | forms::vbExclamation, kCaption);
  if (answer == forms::vbNo) {
    // Both GroupTable and the box text are restored, so the next check compares against the former
    // group.
    groupTable = previousGroupTable;
    txtLocation.SetText(LastLocation);
    return false;
  }
  auto& chosen = ListView2.ListItems();
  // The index advances only past items that are kept, because a removal shifts the later items
  // down by one; when item 1 goes, the former item 2 is checked next as item 1.
  for (long index = 1; index <= chosen.Count();) {
    forms::ListItem& item = chosen.Item(platform::automation::Variant(index));
    if (ofOtherTable(item))
      RemoveChosenField(item);
    else
      ++index;
  }
  // Every root whose table is not the group's table leaves the tree and the right list; the right
  // list's items are found by their description key.
  for (const auto& root : process().State<model::Tree>().RootNodes()) {
    if (root->QarnTable == groupTable) continue;
    if (auto* node = TreeView1.Nodes().Find(model::RootKey(root->QarnTable)))
      TreeView1.Nodes().Remove(*node);
    if (auto* table = lvwSelectedTables.ListItems().Find(root->Description))
      lvwSelectedTables.ListItems().Remove(*table);
  }
  return true;
}

// The picked cell is checked as the focus leaves the box.
void wzMain::cmdCellSelect_Click() {
  std::string picked;
  try {
    picked = writer::PickCell(process(), *this, txtLocation.Text());
  } catch (const AutomationError& error) {
    // A failed pick leaves the box text unchanged.
    forms::MsgBox(process(), error.description(), forms::vbExclamation, kCaption);
    return;
  }
  txtLocation.SetText(picked);
  txtLocation.SetFocus();
}

// --- Find -------------------------------------------------------------------------------------

void wzMain::cmdFind_Click() {
  auto find = forms::DefaultInstance<select::frmFind>(process());
  // shared_from_this needs this form to be owned by a shared_ptr.
  find->MainForm = std::static_pointer_cast<forms::Form>(shared_from_this());
  // Shown without vbModal, so Find stays open alongside the wizard.
  find->Show();
}

std::string wzMain::Text(long number) const {
  // Every caption set by SetTexts comes through this lookup by number.
  return common::GetResourceString(process(), number);
}

}  // namespace designer::wizard
