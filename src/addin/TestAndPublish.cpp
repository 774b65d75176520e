// Testing a template in the ERP or in Excel, publishing it, and going from a test workbook back to
// its template.
//
// After the session check nothing reaches the add-in: each step that fails is passed over and the
// member goes on with the next, so a missing workbook or designer leaves Excel as it stands. The
// one exception is the save the user asked for: when it fails, the close that follows would lose
// the work, so the member says why and stops as Cancel does.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "addin/Contact.h"
#include "addin/ErrorsIgnored.h"
#include "addin/General.h"
#include "addin/KnobworkState.h"
#include "common/AddInMacros.h"
#include "common/TextLoader.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/automation/Text.h"
#include "platform/excel/Application.h"
#include "platform/excel/Range.h"
#include "platform/excel/RecentFiles.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/forms/MsgBox.h"
#include "platform/office/DocumentProperties.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace addin {

namespace automation = platform::automation;
namespace excel = platform::excel;
namespace forms = platform::forms;
using automation::ObjectVariable;
using automation::Variant;
using platform::system::Process;

namespace {

constexpr long kTextQuestionTitle = 50;
constexpr long kTextSaveBeforeExcelTest = 152;
constexpr long kTextSaveBeforeHandingOn = 300;
constexpr long kTextTemplateNotFound = 252;
constexpr long kTextTestWorkbookTitle = 250;

// The template designer's class; a new object for each hand-over, released right after the call.
constexpr std::string_view kDesignerProgId = "Marrowby.ExcelIntegrationImpl";
constexpr std::string_view kRetrieveData = "RetrieveData";

using WorkbookVariable = ObjectVariable<excel::Workbook>;

std::string Text(Process& process, long number) {
  return common::GetResourceString(process, number);
}

// The workbook the member starts from, and what was noted of it before anything changed.
struct Template {
  WorkbookVariable workbook;
  std::string name;
  std::string path;
};

Template NoteActiveWorkbook(const ObjectVariable<excel::Application>& excel) {
  Template noted;
  SetOrNothing(noted.workbook, [&] { return excel->ActiveWorkbook(); });
  PassOver([&] { noted.name = noted.workbook->Name(); });
  PassOver([&] { noted.path = noted.workbook->Path(); });
  return noted;
}

// The save a Yes asked for. When it fails (a template open read-only, a folder that refuses the
// file) Excel's message is shown and the template stays open with its changes: false.
bool SaveAsAsked(Process& process, const Template& noted) {
  try {
    noted.workbook->Save();
    return true;
  } catch (const automation::AutomationError& error) {
    forms::MsgBox(process, error.description(), forms::vbOKOnly | forms::vbCritical,
                  Text(process, kTextQuestionTitle));
    return false;
  }
}

// The question before the template is closed, when it has unsaved changes: Yes saves it, No goes
// on without. False when the user cancels or the save fails: the member ends there. No workbook
// asks nothing.
bool OfferToSave(Process& process, const Template& noted, long question) {
  bool saved = true;
  PassOver([&] { saved = noted.workbook->Saved(); });
  if (saved) return true;
  const long answer =
      forms::MsgBox(process, automation::Replace(Text(process, question), "%s", noted.name),
                    forms::vbYesNoCancel | forms::vbExclamation, Text(process, kTextQuestionTitle));
  if (answer == forms::vbCancel) return false;
  if (answer == forms::vbYes) return SaveAsAsked(process, noted);
  return true;
}

// The template's file goes to the top of Excel's recently used files, as it is now named.
void AddToRecentFiles(const ObjectVariable<excel::Application>& excel, const Template& noted) {
  PassOver(
      [&] { excel->RecentFiles()->Add(noted.workbook->Path() + "\\" + noted.workbook->Name()); });
}

void CloseWithoutSaving(const WorkbookVariable& workbook) {
  PassOver([&] { workbook->Close(false); });
}

// The designer's member shows its dialog modeless in the designer's own process and returns at
// once; what it answers, or raises, changes nothing here.
void HandToDesigner(Process& process, std::string_view member, const std::string& name) {
  PassOver([&] {
    const automation::ObjectRef designer =
        process.machine().classes().CreateObject(kDesignerProgId);
    std::vector<Variant> arguments{Variant(name)};
    automation::CallByName(designer, member, automation::CallKind::Method, arguments);
  });
}

// Closes the template and gives its name to the designer's dialog that `member` opens.
Variant CloseAndHandToDesigner(Process& process, std::string_view member, bool addToRecentFiles) {
  const auto& excel = process.State<KnobworkState>().ExcelApp;
  const Template noted = NoteActiveWorkbook(excel);
  if (!OfferToSave(process, noted, kTextSaveBeforeHandingOn)) return Variant();
  if (addToRecentFiles) AddToRecentFiles(excel, noted);
  CloseWithoutSaving(noted.workbook);
  HandToDesigner(process, member, noted.name);
  return Variant();
}

// The template of a test workbook: the open workbook its "Template" names, else the file its
// "TestFromTemplate" names, opened for editing (Excel makes it the active workbook). When neither
// gives one, text 252 names that file and the template is Nothing.
WorkbookVariable FindTemplateOf(Process& process, const ObjectVariable<excel::Application>& excel,
                                const WorkbookVariable& test) {
  WorkbookVariable found;
  PassOver([&] {
    found = excel->Workbooks()->Item(
        std::string_view(automation::CStr(WorkbookProperty(*test, "Template"))));
  });
  std::string path;
  PassOver([&] { path = automation::CStr(WorkbookProperty(*test, "TestFromTemplate")); });
  if (found.IsNothing()) PassOver([&] { found = excel->Workbooks()->Open(path, true); });
  if (found.IsNothing())
    forms::MsgBox(process, automation::Replace(Text(process, kTextTemplateNotFound), "%s", path),
                  forms::vbOKOnly | forms::vbExclamation, Text(process, kTextTestWorkbookTitle));
  return found;
}

// A test workbook carries "TestFromTemplate"; from any other workbook there is no template to go
// back to, and closing it would lose the user's work.
bool IsTestWorkbook(const WorkbookVariable& workbook) {
  bool present = false;
  PassOver([&] {
    WorkbookProperty(*workbook, "TestFromTemplate");
    present = true;
  });
  return present;
}

// The widths of columns 1 to one beyond the last used column go to the template's sheet of the
// same index; a template without that sheet takes nothing.
void CopyColumnWidths(excel::Worksheet& sheet, excel::Workbook& target) {
  const auto used = sheet.UsedRange();
  const long last = used->Column() + used->Columns()->Count();
  const auto targetSheet = target.Worksheets()->Item(sheet.Index());
  for (long column = 1; column <= last; ++column)
    PassOver([&] {
      targetSheet->Columns(column)->SetColumnWidth(
          automation::CDbl(sheet.Columns(column)->ColumnWidth()));
    });
}

}  // namespace

Contact::Variant Contact::TestQarnTemplateInQarn(const ExcelRef& myExcel) {
  RequireErpSession();
  SetExcelApp(myExcel);
  return CloseAndHandToDesigner(process(), "TestQarnTemplate", true);
}

Contact::Variant Contact::PublishQarnTemplate(const ExcelRef& myExcel) {
  RequireErpSession();
  SetExcelApp(myExcel);
  return CloseAndHandToDesigner(process(), "PublishQarnTemplate", false);
}

Contact::Variant Contact::TestQarnTemplateInExcel(const ExcelRef& myExcel) {
  RequireErpSession();
  SetExcelApp(myExcel);
  const auto& excel = process().State<KnobworkState>().ExcelApp;
  const Template noted = NoteActiveWorkbook(excel);
  if (!OfferToSave(process(), noted, kTextSaveBeforeExcelTest)) return Variant();
  AddToRecentFiles(excel, noted);
  // Excel would be left without a workbook between the template's close and the test workbook.
  WorkbookVariable standBy;
  PassOver([&] {
    if (excel->Workbooks()->Count() == 1) standBy = excel->Workbooks()->Add();
  });
  CloseWithoutSaving(noted.workbook);
  bool made = false;
  PassOver([&] {
    CreateWorkbookFromTemplate(process(), noted.name, noted.path, true);
    made = true;
  });
  if (!standBy.IsNothing()) CloseWithoutSaving(standBy);
  // Without a test workbook (a template never saved, or a file that cannot be opened) runtime
  // mode and the retrieve would fall on whatever workbook Excel shows next.
  if (made) EnterRuntimeModeForTestWorkbook(myExcel);
  PassOver([&] { excel->SetVisible(true); });
  return Variant();
}

void Contact::EnterRuntimeModeForTestWorkbook(const ExcelRef& myExcel) {
  const auto& excel = process().State<KnobworkState>().ExcelApp;
  if (EnterRuntimeModeAndAskToRetrieve(myExcel))
    PassOver([&] { common::RunAddInMacro(*excel, kRetrieveData); });
  if (!ActiveWorkbookFlag(process(), "WriteToQarn")) {
    DisableQarnStandaloneRuntime(myExcel, true, true, false, platform::office::msoButtonUp);
    return;
  }
  DisableQarnStandaloneRuntime(myExcel, false, true, false, platform::office::msoButtonUp);
  PassOver([&] {
    SetDeleteToggleButton(myExcel, excel->ActiveSheet()->Name(), excel->ActiveCell().Shared());
  });
}

void Contact::GoToTemplate(const ExcelRef& myExcel) {
  const ObjectVariable<excel::Application> excel = myExcel;
  WorkbookVariable test;
  SetOrNothing(test, [&] { return excel->ActiveWorkbook(); });
  if (!IsTestWorkbook(test)) return;
  // A template that was open already is not activated: Excel shows whichever window comes next.
  if (FindTemplateOf(process(), excel, test).IsNothing()) return;
  CloseWithoutSaving(test);
}

void Contact::CopyColumnWidthsToTemplate(const ExcelRef& myExcel) {
  const ObjectVariable<excel::Application> excel = myExcel;
  WorkbookVariable test;
  SetOrNothing(test, [&] { return excel->ActiveWorkbook(); });
  if (!IsTestWorkbook(test)) return;
  const WorkbookVariable target = FindTemplateOf(process(), excel, test);
  if (target.IsNothing()) return;
  std::vector<std::shared_ptr<excel::Worksheet>> sheets;
  PassOver([&] { sheets = test->Worksheets()->Items(); });
  for (const auto& sheet : sheets) PassOver([&] { CopyColumnWidths(*sheet, *target); });
  // The template is changed in Excel only; the user saves it or not.
  PassOver([&] { test->Activate(); });
}

}  // namespace addin
