// A new workbook from a template that the ERP publishes: the dialog makes it, then Excel goes into
// runtime mode for it and the user may retrieve its data at once.
//
// The add-in ignores Excel's events while this runs; whichever way the member ends (a failure, the
// process ended from the dialog), it is told to listen again before the member returns.
#include "addin/Contact.h"
#include "addin/ErrorsIgnored.h"
#include "addin/General.h"
#include "addin/KnobworkState.h"
#include "addin/frmNewQarnSpreadsheet.h"
#include "common/AddInMacros.h"
#include "common/TextLoader.h"
#include "platform/excel/Application.h"
#include "platform/excel/Worksheet.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/FormsHost.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Process.h"

namespace addin {

namespace forms = platform::forms;

namespace {

constexpr long kTextTitle = 50;
constexpr std::string_view kSetIgnoreEvents = "SetIgnoreEvents";
constexpr std::string_view kRetrieveData = "RetrieveData";

}  // namespace

Contact::Variant Contact::NewSpreadsheetSelection(const ExcelRef& myExcel) {
  RequireErpSession();
  SetExcelApp(myExcel);
  auto& state = process().State<KnobworkState>();
  common::RunAddInMacro(*state.ExcelApp, kSetIgnoreEvents, {Variant(true)});
  try {
    state.WorkbookCreated = false;
    forms::DefaultInstance<frmNewQarnSpreadsheet>(process())->Show(forms::vbModal);
    if (state.WorkbookCreated) EnterRuntimeModeForNewWorkbook(myExcel);
  } catch (...) {
    PassOver([&] { common::RunAddInMacro(*state.ExcelApp, kSetIgnoreEvents, {Variant(false)}); });
    throw;
  }
  common::RunAddInMacro(*state.ExcelApp, kSetIgnoreEvents, {Variant(false)});
  return Variant();
}

bool Contact::EnterRuntimeModeAndAskToRetrieve(const ExcelRef& myExcel) {
  RemoveQarnStandalone(myExcel);
  RemoveQarnStandaloneRuntime(myExcel);
  QarnStandaloneRuntime(myExcel);
  forms::DoEvents(process());
  return forms::MsgBox(process(), QuestionToRefresh(process()), forms::vbYesNo | forms::vbQuestion,
                       common::GetResourceString(process(), kTextTitle)) == forms::vbYes;
}

void Contact::EnterRuntimeModeForNewWorkbook(const ExcelRef& myExcel) {
  auto& excel = *process().State<KnobworkState>().ExcelApp;
  if (EnterRuntimeModeAndAskToRetrieve(myExcel)) common::RunAddInMacro(excel, kRetrieveData);
  if (ActiveWorkbookFlag(process(), "WriteToQarn")) {
    SetDeleteToggleButton(myExcel, excel.ActiveSheet()->Name(), excel.ActiveCell().Shared());
    DisableQarnStandaloneRuntime(myExcel, false, true, false, platform::office::msoButtonUp);
  } else {
    DisableQarnStandaloneRuntime(myExcel, true, true, false, platform::office::msoButtonUp);
  }
}

}  // namespace addin
