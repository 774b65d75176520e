// Runtime mode, for a workbook made from a template: the runtime bar, the Data menu's entries, the
// test workbook's bar, and the button states.
//
// Every statement runs on its own (ErrorsIgnored.h). The workbook's properties are read again at
// each test, from the workbook active then; what cannot be read counts as the tests below say.
#include <string>

#include "addin/AddInContract.h"
#include "addin/BarRules.h"
#include "addin/Captions.h"
#include "addin/Contact.h"
#include "addin/ErrorsIgnored.h"
#include "addin/General.h"
#include "addin/KnobworkState.h"
#include "common/RegistryValues.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Application.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBars.h"
#include "platform/office/DocumentProperties.h"
#include "platform/system/Process.h"

namespace addin {

namespace automation = platform::automation;
namespace office = platform::office;
using automation::Variant;
using platform::system::Process;

namespace {

// RuntimeToolbar's buttons and the Data-menu entries of the same captions.
constexpr long kNewTemplateButton = 11;
constexpr long kSaveButton = 41;
constexpr long kRetrieveButton = 42;
constexpr long kUndoButton = 43;
constexpr long kDeleteToggle = 44;

// The test workbook's bar and its File entry.
constexpr long kTextTestGoToTemplate = 251;
constexpr long kTextFileGoToTemplate = 253;
constexpr long kTextCopyColumnWidths = 254;

// The names of the backup sheets a retrieve leaves for its undo begin so.
constexpr std::string_view kBackupSheetPrefix = "Qarn Duplicate of ";

// The installation value that says the template designer is not installed here.
constexpr std::string_view kDesignerNotInstalled = "0";

// The template path of a test workbook; "" for any other workbook.
std::string TestFromTemplate(Process& process) {
  std::string path;
  PassOver([&] { path = automation::CStr(ActiveWorkbookProperty(process, "TestFromTemplate")); });
  return path;
}

// Excel's Data menu, Nothing when it cannot be found.
automation::ObjectVariable<office::CommandBarPopup> DataMenu(Process& process) {
  automation::ObjectVariable<office::CommandBarPopup> menu;
  PassOver([&] {
    const auto control =
        Bar(process, kWorksheetMenuBar)->FindControl(Variant(), Variant(kDataMenuId));
    if (control) menu = office::AsPopup(control.Shared());
  });
  return menu;
}

// The Index of the bar's first control that begins a group, or one past its last control.
long FirstGroupIndex(const office::CommandBar& bar) {
  const auto controls = bar.Controls();
  for (const ControlRef& control : controls->Items())
    if (control->BeginGroup()) return control->Index();
  return controls->Count() + 1;
}

// The runtime bar's button of that caption, Nothing when there is none (no face to copy then).
automation::ObjectVariable<office::CommandBarButton> RuntimeButton(Process& process, long caption) {
  automation::ObjectVariable<office::CommandBarButton> button;
  PassOver([&] { button = PrestowButton(process, kRuntimeToolbar, caption); });
  return button;
}

// The first control of that caption on the bar, then on RuntimeToolbar: Enabled, and the state
// when one is given. Each statement on its own.
void SetEntryAndButton(Process& process,
                       const automation::ObjectVariable<office::CommandBarPopup>& menu,
                       long caption, bool enabled, const long* state = nullptr) {
  const auto set = [&](auto&& control) {
    PassOver([&] { control()->SetEnabled(enabled); });
    if (state) PassOver([&] { office::AsButton(control())->SetState(*state); });
  };
  set([&] { return PrestowControl(process, *menu->CommandBar(), caption); });
  set([&] { return PrestowControl(process, kRuntimeToolbar, caption); });
}

// Whether the active workbook holds a backup sheet, hidden or not. When its sheets cannot be gone
// through there is nothing to undo.
bool HasBackupSheet(Process& process) {
  try {
    for (const auto& sheet :
         process.State<KnobworkState>().ExcelApp->ActiveWorkbook()->Worksheets()->Items())
      if (sheet->Name().compare(0, kBackupSheetPrefix.size(), kBackupSheetPrefix) == 0) return true;
  } catch (const automation::AutomationError&) {
  }
  return false;
}

}  // namespace

// Adds a button before the position and sets it up; the position moves on whether or not the
// button could be added. A button that could not be added is not set up: the statements after it
// fail on Nothing instead of changing the button added before.
void Contact::AddRuntimeEntry(long& position, bool beginGroup, long caption,
                              std::string_view macro) {
  const std::string text = LoadPrestowText(process(), caption);
  myCommandBarButton = nullptr;
  PassOver([&] {
    RequireName(text);
    myCommandBarButton = office::AsButton(
        AddControl(*myCommandBarPopup->Controls(), office::msoControlButton, position));
  });
  ++position;
  SetupMenuButton(myCommandBarButton, beginGroup, text, macro, RuntimeButton(process(), caption));
}

// A caption-only button of the test workbook at the end of the current bar, or before the position.
void Contact::AddTestWorkbookButton(long caption, std::string_view macro,
                                    std::optional<long> before) {
  const std::string text = KnobworkCaption(process(), caption);
  myCommandBarButton = nullptr;
  PassOver([&] {
    RequireName(text);
    myCommandBarButton =
        office::AsButton(AddControl(*myCommandBar->Controls(), office::msoControlButton, before));
  });
  SetupMenuButton(myCommandBarButton, true, text, macro, nullptr);
  PassOver([&] { myCommandBarButton->SetStyle(office::msoButtonCaption); });
}

void Contact::QarnStandaloneRuntime(const ExcelRef& myExcel) {
  SetExcelApp(myExcel);
  Process& process = this->process();
  const std::string installation = common::ReadInstallationValue(process.machine());
  PassOver([&] { SaveClipboard(process); });

  PassOver([&] { PrestowBar(process, kDesignToolbar)->SetVisible(false); });
  SetOrNothing(myCommandBar, [&] { return PrestowBar(process, kRuntimeToolbar); });
  PassOver([&] { myCommandBar->SetVisible(true); });
  PassOver([&] { ShortenOnActions(*myCommandBar); });
  if (installation == kDesignerNotInstalled)
    PassOver([&] { PrestowControl(process, *myCommandBar, kNewTemplateButton)->Delete(); });

  const bool read = ActiveWorkbookFlag(process, "ReadFromQarn");
  for (long button : {kRetrieveButton, kUndoButton})
    PassOver([&] { PrestowControl(process, kRuntimeToolbar, button)->SetEnabled(read); });
  if (ActiveWorkbookFlag(process, "WriteToQarn")) {
    if (installation != common::kInstallationNoWriteBack)
      PassOver([&] { PrestowControl(process, kRuntimeToolbar, kSaveButton)->SetEnabled(true); });
    PassOver([&] { PrestowControl(process, kRuntimeToolbar, kDeleteToggle)->SetEnabled(true); });
  } else {
    for (long button : {kSaveButton, kDeleteToggle})
      PassOver([&] { PrestowControl(process, kRuntimeToolbar, button)->SetEnabled(false); });
  }

  myCommandBarPopup = DataMenu(process);
  if (myCommandBarPopup.IsNothing()) return RestoreClipboard(process);
  long position = 1;
  PassOver([&] { position = FirstGroupIndex(*myCommandBarPopup->CommandBar()); });
  bool retrieveBeginsGroup = false;
  if (ActiveWorkbookFlag(process, "WriteToQarn"))
    AddRuntimeEntry(position, true, kSaveButton, onaction::kSaveToQarn);
  else
    retrieveBeginsGroup = true;
  if (ActiveWorkbookFlag(process, "ReadFromQarn")) {
    AddRuntimeEntry(position, retrieveBeginsGroup, kRetrieveButton, onaction::kRetrieveData);
    AddRuntimeEntry(position, false, kUndoButton, onaction::kUndoRetrieveQarnData);
  }
  if (ActiveWorkbookFlag(process, "WriteToQarn"))
    AddRuntimeEntry(position, true, kDeleteToggle, onaction::kToggleDeleteRecords);

  if (TestFromTemplate(process).empty()) return RestoreClipboard(process);
  myCommandBar = nullptr;
  PassOver([&] {
    const std::string name = KnobworkCaption(process, kTestWorkbookToolbar);
    RequireName(name);
    myCommandBar = ExcelBars(process)->Add(Variant(name), Variant(office::msoBarLeft),
                                           Variant(false), Variant(true));
  });
  if (!myCommandBar.IsNothing()) {
    PassOver([&] { myCommandBar->SetVisible(true); });
    PassOver([&] { myCommandBar->SetPosition(office::msoBarFloating); });
    PassOver([&] { myCommandBar->SetProtection(office::msoBarNoChangeDock); });
    AddTestWorkbookButton(kTextTestGoToTemplate, onaction::kGoToTemplate);
    AddTestWorkbookButton(kTextCopyColumnWidths, onaction::kCopyColumnWidthsToTemplate);
  }

  myCommandBar = nullptr;
  PassOver([&] { myCommandBar = Bar(process, kFileBar); });
  std::optional<long> before;
  PassOver([&] { before = FirstGroupIndex(*myCommandBar); });
  if (!myCommandBar.IsNothing())
    AddTestWorkbookButton(kTextFileGoToTemplate, onaction::kGoToTemplate, before);
  RestoreClipboard(process);
}

void Contact::RemoveQarnStandaloneRuntime(const ExcelRef& myExcel) {
  SetExcelApp(myExcel);
  Process& process = this->process();
  for (long button : {kSaveButton, kRetrieveButton, kUndoButton, kDeleteToggle})
    PassOver([&] { PrestowControl(process, kRuntimeToolbar, button)->SetEnabled(false); });
  PassOver([&] { PrestowBar(process, kRuntimeToolbar)->SetVisible(false); });

  myCommandBarPopup = DataMenu(process);
  for (long entry : {kSaveButton, kRetrieveButton, kUndoButton, kDeleteToggle})
    PassOver([&] { PrestowControl(process, *myCommandBarPopup->CommandBar(), entry)->Delete(); });
  PassOver(
      [&] { KnobworkControl(process, *Bar(process, kFileBar), kTextFileGoToTemplate)->Delete(); });
  PassOver([&] { KnobworkBar(process, kTestWorkbookToolbar)->Delete(); });
  DeleteLeftovers(process, [&] { return myCommandBarPopup->Controls(); }, PrestowCaptions,
                  {{onaction::kSaveToQarn, {kSaveButton}},
                   {onaction::kRetrieveData, {kRetrieveButton}},
                   {onaction::kUndoRetrieveQarnData, {kUndoButton}},
                   {onaction::kToggleDeleteRecords, {kDeleteToggle}}});
  DeleteLeftovers(process, [&] { return Bar(process, kFileBar)->Controls(); }, KnobworkCaptions,
                  {{onaction::kGoToTemplate, {kTextFileGoToTemplate}}});
}

void Contact::DisableQarnStandaloneRuntime(const ExcelRef& myExcel, bool myHandleDelete,
                                           bool myHandleUndoRefresh, bool myEnableDelete,
                                           long myDeleteButtonState, bool& myEnableUndoRefresh) {
  SetExcelApp(myExcel);
  Process& process = this->process();
  myCommandBarPopup = DataMenu(process);
  SetOrNothing(myCommandBar, [&] { return PrestowBar(process, kRuntimeToolbar); });
  if (myHandleUndoRefresh) {
    myEnableUndoRefresh = HasBackupSheet(process);
    SetEntryAndButton(process, myCommandBarPopup, kUndoButton, myEnableUndoRefresh);
  }
  if (myHandleDelete)
    SetEntryAndButton(process, myCommandBarPopup, kDeleteToggle, myEnableDelete,
                      &myDeleteButtonState);
}

void Contact::DisableQarnStandaloneRuntime(const ExcelRef& myExcel, bool myHandleDelete,
                                           bool myHandleUndoRefresh, bool myEnableDelete,
                                           long myDeleteButtonState) {
  bool enableUndoRefresh = false;
  DisableQarnStandaloneRuntime(myExcel, myHandleDelete, myHandleUndoRefresh, myEnableDelete,
                               myDeleteButtonState, enableUndoRefresh);
}

}  // namespace addin
