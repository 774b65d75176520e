// ExchangeExcelData's retrieve and undo, as the add-in workbook calls them.
#include <cstdint>
#include <string>

#include "common/AddInMacros.h"
#include "common/TextLoader.h"
#include "exchange/BackupSheets.h"
#include "exchange/CellbarrowState.h"
#include "exchange/DocumentCreationPi.h"
#include "exchange/ExcelView.h"
#include "exchange/ExchangeExcelData.h"
#include "platform/automation/AutomationError.h"
#include "platform/excel/Application.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Machine.h"

namespace exchange {

namespace automation = platform::automation;
namespace excel = platform::excel;
namespace forms = platform::forms;
using automation::PassOver;
using automation::Variant;

namespace {

// Resource numbers passed to GetResourceString and to MemberProgress for its caption and text;
// RetrieveData uses the caption and retrieving text, UndoRetrieveData the undoing text and the two
// lines of its question.
constexpr long kTextRetrieving = 107;
constexpr long kTextUndoing = 112;
constexpr long kTextRetrieveCaption = 113;
constexpr long kTextUndoQuestion = 123;
constexpr long kTextUndoWarning = 124;

using WorkbookVariable = automation::ObjectVariable<excel::Workbook>;

// Runs the add-in's SetIgnoreEvents with the flag; any error it raises is passed over, so a
// missing add-in never stops the member calling it.
void SetIgnoreEvents(const ExcelVariable& excel, bool on) {
  PassOver([&] { common::RunAddInMacro(*excel, "SetIgnoreEvents", {Variant(on)}); });
}

}  // namespace

// Records the caller's application in the process state, then shows progress while the fill runs
// with workbook events ignored and the add-in not interactive. Both are turned back on in the
// reverse order they were turned off. Afterwards the sheet, cell and status bar are restored, the
// progress window unloaded, and the workbook activated.
Variant ExchangeExcelData::RetrieveData(ExcelRef& myApp, WorkbookRef& myWorkbook) {
  return AtBoundary([&] {
    auto& process = this->process();
    RequireErpSession();
    auto& state = process.State<CellbarrowState>();
    state.ExcelApp = myApp;
    const WorkbookVariable workbook(myWorkbook);
    const ExcelVariable excel = state.ExcelApp;
    const MemberProgress progress(process, excel, workbook, kTextRetrieveCaption, kTextRetrieving);
    SetIgnoreEvents(excel, true);
    SetAddInInteractive(excel, false);
    // Any error escaping the retrieve is passed over here, so the steps after it that give Excel
    // back its events and interaction always run.
    PassOver([&] { ExcelDataStorage::RetrieveIntoWorkbook(process, workbook); });
    SetAddInInteractive(excel, true);
    SetIgnoreEvents(excel, false);
    progress.view.RestoreSheetAndCell(SheetLookup::Workbook);
    progress.view.RestoreStatusBar();
    PassOver([&] { progress.window->Unload(); });
    PassOver([&] {
      workbook->Activate();
      workbook->ActiveSheet()->Select();
    });
    PassOver([&] { process.machine().windows().SendKeys("{ESC}"); });
    PassOver([&] { process.machine().clipboard().Clear(); });
    return Variant();
  });
}

// Undoes the last fill only after the user confirms, with an ExcelView for its status text. Events
// are left as they are, unlike the retrieve.
Variant ExchangeExcelData::UndoRetrieveData(ExcelRef& myApp, WorkbookRef& myWorkbook) {
  return AtBoundary([&] {
    auto& process = this->process();
    RequireErpSession();
    const WorkbookVariable workbook(myWorkbook);
    // Without backups the undo would delete every Name and every sheet that can go.
    if (workbook.IsNothing() || !HasBackupSheet(*workbook)) return Variant();
    auto& state = process.State<CellbarrowState>();
    state.ExcelApp = myApp;
    // The question's two resource lines are joined by a carriage return into one message.
    const std::string question = common::GetResourceString(process, kTextUndoQuestion) + "\r" +
                                 common::GetResourceString(process, kTextUndoWarning);
    if (ServerMsgBox(process, question, forms::vbOKCancel | forms::vbExclamation) ==
        forms::vbCancel)
      return Variant();
    const ExcelVariable excel = state.ExcelApp;
    const ExcelView view(excel, workbook, common::GetResourceString(process, kTextUndoing));
    SetAddInInteractive(excel, false);
    std::string told;
    // UndoWorkbookFill returns what it could not undo, or empty. The text is shown only after the
    // add-in and status bar are put back.
    PassOver([&] { told = ExcelDataStorage::UndoWorkbookFill(*workbook); });
    view.RestoreSheetAndCell(SheetLookup::Workbook);
    SetAddInInteractive(excel, true);
    view.RestoreStatusBar();
    if (!told.empty()) ServerMsgBox(process, told, forms::vbOKOnly);
    return Variant();
  });
}

}  // namespace exchange
