/*
 * Shows a three-level browser of ERP tables: packages, then the modules of the clicked package,
 * then the tables of the clicked module. Each list has two columns, code and description, read
 * from template manager routines. A click on a package or module clears the lists and codes below
 * it and refills the next list; a click on a table enables Select. Select, or a double click once
 * a table is chosen, writes the joined codes and the description into the process-wide TableChoice
 * and unloads. Form_Load empties that choice, restores the window placement, and Form_Resize lays
 * the controls out again.
 */
#include "designer/wizard/frmTableSelect.h"

#include <cstdint>
#include <vector>

#include "common/DialogFont.h"
#include "common/TextLoader.h"
#include "designer/wizard/SelectedTable.h"
#include "erp/QarnProtocol.h"
#include "platform/automation/Conversions.h"
#include "platform/forms/FormsHost.h"
#include "platform/forms/Screen.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace designer::wizard {

namespace forms = platform::forms;
using platform::automation::AutomationError;
using platform::automation::Variant;

namespace {

constexpr std::string_view kPlacementApp = "ZezedIvuvadedirEdizoz";
constexpr std::string_view kPlacementSection = "frmTableSelect";

// TemplateManager procedures and their output arrays.
constexpr long kReadPackages = 118;
constexpr long kReadModules = 132;
constexpr long kReadTables = 141;

constexpr long kTextSelect = 183;
constexpr long kTextCancel = 105;
constexpr long kTextFrame = 410;
constexpr long kTextCaption = 411;
constexpr long kTextPackageHeader = 412;
constexpr long kTextModuleHeader = 413;
constexpr long kTextTableHeader = 414;
constexpr long kTextDescriptionHeader = 427;

// The design: the frame's place, the buttons' size.
constexpr long kFrameLeft = 120;
constexpr long kFrameTop = 240;
constexpr long kButtonWidth = 1215;
constexpr long kButtonHeight = 375;

// Rounds half to even before converting to long: 2.5 gives 2, 3.5 gives 4 and 265.25 gives 265.
long Twips(double value) {
  return static_cast<long>(platform::automation::RoundHalfEven(value));
}

void SetPointer(platform::system::Process& process, int pointer) {
  forms::ScreenOf(process).SetMousePointer(pointer);
}

}  // namespace

frmTableSelect::frmTableSelect(platform::system::Process& process)
    : Form(process, "frmTableSelect") {
  SetCaption("Qarn Tables");
  SetClientSize(10965, 4935);
  fraTables.Move(kFrameLeft, kFrameTop);
  cmdSelect.Move(0, 0, kButtonWidth, kButtonHeight);
  cmdCancel.Move(0, 0, kButtonWidth, kButtonHeight);
  // These are the two icons the column headers switch between. Their keys are the strings the sort
  // handler passes to SetIcon.
  ImageList1.ListImages().Add({}, "Ascending", "Ascending");
  ImageList1.ListImages().Add({}, "Descending", "Descending");
  for (forms::ListView* list : {&lvPackages, &lvModules, &lvTables}) {
    list->SetView(forms::lvwReport);
    list->SetMultiSelect(false);
    list->ColumnHeaders().Add();
    list->ColumnHeaders().Add();
    // Each click flips the order and shows it on the clicked header; the code stays the key.
    list->ColumnClick.Handle([list](forms::ColumnHeader& header) {
      // ascending is true only when the list is currently descending, so each click flips the
      // order: descending turns ascending, and anything else turns descending.
      const bool ascending = list->SortOrder() == forms::lvwDescending;
      list->SetSortOrder(ascending ? forms::lvwAscending : forms::lvwDescending);
      header.SetIcon(Variant(ascending ? "Ascending" : "Descending"));
      list->SetSorted(true);
    });
  }
  cmdSelect.SetCaption("Select");
  cmdSelect.SetDefault(true);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  Layout();

  On(lvPackages.ItemClick, &frmTableSelect::lvPackages_ItemClick);
  On(lvModules.ItemClick, &frmTableSelect::lvModules_ItemClick);
  On(lvTables.ItemClick, &frmTableSelect::lvTables_ItemClick);
  On(lvTables.DblClick, &frmTableSelect::lvTables_DblClick);
  On(cmdSelect.Click, &frmTableSelect::cmdSelect_Click);
  cmdCancel.Click = [this] { Unload(); };
}

void frmTableSelect::Form_Load() {
  SetPointer(process(), forms::vbHourglass);
  common::ApplyDialogFont(*this);
  for (forms::ListView* list : {&lvPackages, &lvModules, &lvTables}) {
    list->SetColumnHeaderIcons(&ImageList1);
    // Removes every header icon, so no list shows a sort mark when it loads.
    for (const auto& header : list->ColumnHeaders()) header->SetIcon(Variant());
    list->ListItems().Clear();
  }
  strQarnPackage.clear();
  strQarnModule.clear();
  strQarnTable.clear();
  auto& choice = process().State<TableChoice>();
  // The choice is emptied before anything can be picked, so it is still empty after Cancel.
  choice.SelectedTable.clear();
  choice.SelectedTableDescription.clear();
  cmdSelect.SetEnabled(false);

  const auto text = [this](long number) { return common::GetResourceString(process(), number); };
  cmdSelect.SetCaption(text(kTextSelect));
  cmdCancel.SetCaption(text(kTextCancel));
  fraTables.SetCaption(text(kTextFrame));
  SetCaption(text(kTextCaption));
  const long codeHeaders[] = {kTextPackageHeader, kTextModuleHeader, kTextTableHeader};
  int column = 0;
  for (forms::ListView* list : {&lvPackages, &lvModules, &lvTables}) {
    // Column 1 gets the list's own code header and column 2 the shared description header. column
    // steps through codeHeaders in list order.
    list->ColumnHeaders().Item(1).SetText(text(codeHeaders[column++]));
    list->ColumnHeaders().Item(2).SetText(text(kTextDescriptionHeader));
  }

  ApplyPlacement();
  SizeListColumns();
  // Only the package list is filled on load, with no arguments; the other two lists wait for
  // clicks.
  FillList(lvPackages, kReadPackages, {}, "getPackarray", true);
  SetPointer(process(), forms::vbDefault);
}

// Nothing writes the placement, so a value that is no number (or none that fits) is somebody
// else's doing: the window keeps where it is rather than failing to open.
void frmTableSelect::ApplyPlacement() {
  auto& settings = machine().settings();
  const auto locale = machine().locale().Info();
  const auto apply = [&](std::string_view key, long current, auto set) {
    // The current value, as text, is the default, so a missing key leaves that edge where it is.
    const std::string stored =
        settings.GetSetting(kPlacementApp, kPlacementSection, key, std::to_string(current));
    try {
      (this->*set)(platform::automation::CLng(Variant(stored), locale));
    } catch (const AutomationError&) {
    }
  };
  apply("Top", Top(), &Form::SetTop);
  apply("Left", Left(), &Form::SetLeft);
  apply("Height", Height(), &Form::SetHeight);
  apply("Width", Width(), &Form::SetWidth);
}

void frmTableSelect::SizeListColumns() {
  for (forms::ListView* list : {&lvPackages, &lvModules, &lvTables}) {
    const auto width = static_cast<float>(list->Width());
    // The code column gets 30% of the list width and the description 70%: a list 3183 wide gives
    // 954.9 and 2228.1.
    list->ColumnHeaders().Item(1).SetWidth(width * 0.3f);
    list->ColumnHeaders().Item(2).SetWidth(width * 0.7f);
  }
}

void frmTableSelect::Form_Resize() {
  Layout();
}

// Three equal lists with four equal gaps across the frame, the buttons at the bottom right. A size
// the window is too small for ends the layout where it fails.
void frmTableSelect::Layout() {
  try {
    const double width = Width();
    const double height = Height();
    // For a window 11000 wide: the frame is 10610, each list 3183 and each gap 265.25, so the
    // lists start at 265, 3713 and 7161.
    const double frameWidth = width - 390;
    fraTables.SetWidth(Twips(frameWidth));
    const double listWidth = 0.3 * frameWidth;
    for (forms::ListView* list : {&lvPackages, &lvModules, &lvTables})
      list->SetWidth(Twips(listWidth));
    const double gap = (frameWidth - 3 * listWidth) / 4;
    lvPackages.SetLeft(Twips(gap));
    lvModules.SetLeft(Twips(lvPackages.Left() + listWidth + gap));
    lvTables.SetLeft(Twips(lvModules.Left() + listWidth + gap));
    SizeListColumns();
    // For a height of 5000 with a 375-high button, the frame is 3775 high. The lists are then 3209
    // high, starting at 283.
    const double frameHeight = height - cmdSelect.Height() - 850;
    fraTables.SetHeight(Twips(frameHeight));
    // Both buttons sit 900 above the window's bottom edge.
    cmdSelect.SetTop(Twips(height - 900));
    cmdCancel.SetTop(Twips(height - 900));
    // Cancel starts 1485 in from the right edge and Select 1320 further left, which leaves 105
    // between the two 1215-wide buttons.
    cmdCancel.SetLeft(Twips(width - 195 - 1290));
    cmdSelect.SetLeft(cmdCancel.Left() - 1320);
    const double listHeight = 0.85 * frameHeight;
    for (forms::ListView* list : {&lvPackages, &lvModules, &lvTables}) {
      list->SetHeight(Twips(listHeight));
      list->SetTop(Twips((frameHeight - listHeight) / 2));
    }
  } catch (const AutomationError&) {
  }
}

// Entries are added as they are read, so a failure leaves those read before it. The box comes
// after the normal pointer is back.
void frmTableSelect::FillList(forms::ListView& list, long dispatchId, std::span<Variant> args,
                              std::string_view output, bool showErrors) {
  const erp::QarnVariation variation{
      .managerClass = platform::bridge::ProcedureClass::TemplateManager,
      .ownObject = true,
      .otherErrorTitle = kTextCaption,
      .raiseErrors = true};
  try {
    erp::RunQarnRoutine(process(), variation, [&](erp::QarnCall& call) {
      // args is handed to CallByReference. lvModules_ItemClick reads args[0] back after the call.
      call.CallByReference(dispatchId, args);
      const erp::QarnTable strings = call.Table(output);
      // Two strings an entry; a last string without its pair is no entry.
      const std::int16_t count = strings.Size("sizeString");
      // Strings 2i and 2i+1 make entry i: the code becomes the item text and the description its
      // first subitem. Six strings give three entries.
      for (std::int16_t i = 0; i < count / 2; ++i) {
        auto& item = list.ListItems().Add(
            {}, {}, platform::automation::CStr(strings.At("getStringAt", 2 * i)));
        item.SetSubItems(1, platform::automation::CStr(strings.At("getStringAt", 2 * i + 1)));
      }
      return true;
    });
  } catch (const AutomationError& error) {
    SetPointer(process(), forms::vbDefault);
    // The module list is filled with showErrors false, so a failure there only leaves that list
    // short, with no box.
    if (showErrors) erp::ShowRoutineError(process(), variation, error);
  }
}

void frmTableSelect::lvPackages_ItemClick(forms::ListItem& item) {
  SetPointer(process(), forms::vbHourglass);
  lvModules.ListItems().Clear();
  lvTables.ListItems().Clear();
  cmdSelect.SetEnabled(false);
  // A new package makes the module and table chosen under the old one invalid, so both are
  // cleared.
  strQarnPackage = item.Text();
  strQarnModule.clear();
  strQarnTable.clear();
  Variant args[] = {Variant(strQarnPackage)};
  FillList(lvModules, kReadModules, args, "getModulearray", false);
  SetPointer(process(), forms::vbDefault);
}

void frmTableSelect::lvModules_ItemClick(forms::ListItem& item) {
  SetPointer(process(), forms::vbHourglass);
  lvTables.ListItems().Clear();
  cmdSelect.SetEnabled(false);
  strQarnModule = item.Text();
  strQarnTable.clear();
  Variant args[] = {Variant(strQarnPackage), Variant(strQarnModule)};
  FillList(lvTables, kReadTables, args, "getTablesarray", true);
  // The package is read back from args[0] after the call, so whatever the routine left there
  // replaces the clicked code.
  strQarnPackage = platform::automation::CStr(args[0]);
  SetPointer(process(), forms::vbDefault);
}

void frmTableSelect::lvTables_ItemClick(forms::ListItem& item) {
  strQarnTable = item.Text();
  // The description is kept here because cmdSelect_Click reads it from this field, not from the
  // list.
  strQarnTableDescription = item.SubItems(1);
  cmdSelect.SetEnabled(true);
}

void frmTableSelect::lvTables_DblClick() {
  // strQarnTable is empty until a table is clicked, and each package or module click clears it. A
  // double click therefore does nothing until a table in the current list has been clicked.
  if (!strQarnTable.empty()) cmdSelect_Click();
}

void frmTableSelect::cmdSelect_Click() {
  auto& choice = process().State<TableChoice>();
  // The three codes are joined with no separator: package P1, module M2 and table T3 give P1M2T3.
  choice.SelectedTable = strQarnPackage + strQarnModule + strQarnTable;
  choice.SelectedTableDescription = strQarnTableDescription;
  Unload();
}

}  // namespace designer::wizard
