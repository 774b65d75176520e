// ExchangeExcelData's retrieve and undo, as the add-in workbook calls them.
#include <cstdint>
#include <string>

#include "common/AddInMacros.h"
#include "common/TextLoader.h"
#include "erp/DIVereve.h"
#include "erp/ErpState.h"
#include "exchange/BackupSheets.h"
#include "exchange/CellbarrowState.h"
#include "exchange/DocumentCreationPi.h"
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

constexpr long kTextRetrieving = 107;
constexpr long kTextUndoing = 112;
constexpr long kTextRetrieveCaption = 113;
constexpr long kTextUndoQuestion = 123;
constexpr long kTextUndoWarning = 124;

using WorkbookVariable = automation::ObjectVariable<excel::Workbook>;

void SetIgnoreEvents(excel::Application& excel, bool on) {
  PassOver([&] { common::RunAddInMacro(excel, "SetIgnoreEvents", {Variant(on)}); });
}
void SetInteractiveProperties(excel::Application& excel, bool on) {
  PassOver([&] {
    common::RunAddInMacro(excel, "SetInteractiveProperties",
                          {Variant(on), Variant(on), Variant(on)});
  });
}

// What a retrieve or an undo gives back to Excel at its end: the status bar, the active sheet of
// the workbook and Excel's active cell.
class ExcelView {
 public:
  ExcelView(excel::Application& excel, const WorkbookVariable& workbook, const std::string& status)
      : excel_(excel), workbook_(workbook) {
    PassOver([&] {
      statusBarShown_ = excel.DisplayStatusBar();
      excel.SetDisplayStatusBar(true);
      excel.SetStatusBar(Variant(status));
    });
    PassOver([&] { sheetName_ = workbook->ActiveSheet()->Name(); });
    PassOver([&] {
      auto cell = excel.ActiveCell();
      row_ = cell->Row();
      column_ = cell->Column();
    });
  }

  void RestoreSheetAndCell() const {
    PassOver([&] { workbook_->Worksheets()->Item(sheetName_)->Activate(); });
    PassOver([&] { excel_.ActiveSheet()->Cells(row_, column_)->Activate(); });
  }
  void RestoreStatusBar() const {
    PassOver([&] {
      excel_.SetStatusBar(Variant(false));
      excel_.SetDisplayStatusBar(statusBarShown_);
    });
  }

 private:
  excel::Application& excel_;
  const WorkbookVariable& workbook_;
  bool statusBarShown_ = true;
  std::string sheetName_;
  long row_ = 0;
  long column_ = 0;
};

}  // namespace

Variant ExchangeExcelData::RetrieveData(ExcelRef& myApp, WorkbookRef& myWorkbook) {
  return AtBoundary([&] {
    auto& process = this->process();
    if (!erp::DIVereve::EnsureErpSession(process))
      automation::Raise(erp::kNoErpContext, std::string(kExchangeProgId));
    auto& state = process.State<CellbarrowState>();
    state.ExcelApp = myApp;
    const WorkbookVariable workbook(myWorkbook);
    excel::Application& excel = *state.ExcelApp;
    const std::string caption = common::GetResourceString(process, kTextRetrieveCaption);
    const ExcelView view(excel, workbook, caption);
    auto window = forms::DefaultInstance<DocumentCreationPi>(process);
    PassOver([&] {
      window->Label1.SetCaption(common::GetResourceString(process, kTextRetrieving));
      window->SetCaption(caption);
      window->ProgressBar1.SetMin(0);
      window->ProgressBar1.SetMax(1);
      window->ProgressBar1.SetValue(0);
      window->Show();
    });
    SetIgnoreEvents(excel, true);
    SetInteractiveProperties(excel, false);
    PassOver([&] { ExcelDataStorage::RetrieveIntoWorkbook(process, workbook); });
    SetInteractiveProperties(excel, true);
    SetIgnoreEvents(excel, false);
    view.RestoreSheetAndCell();
    view.RestoreStatusBar();
    PassOver([&] { window->Unload(); });
    PassOver([&] {
      workbook->Activate();
      workbook->ActiveSheet()->Select();
    });
    PassOver([&] { process.machine().windows().SendKeys("{ESC}"); });
    PassOver([&] { process.machine().clipboard().Clear(); });
    return Variant();
  });
}

Variant ExchangeExcelData::UndoRetrieveData(ExcelRef& myApp, WorkbookRef& myWorkbook) {
  return AtBoundary([&] {
    auto& process = this->process();
    if (!erp::DIVereve::EnsureErpSession(process))
      automation::Raise(erp::kNoErpContext, std::string(kExchangeProgId));
    const WorkbookVariable workbook(myWorkbook);
    // Without backups the undo would delete every Name and every sheet that can go.
    if (workbook.IsNothing() || !HasBackupSheet(*workbook)) return Variant();
    auto& state = process.State<CellbarrowState>();
    state.ExcelApp = myApp;
    const std::string question = common::GetResourceString(process, kTextUndoQuestion) + "\r" +
                                 common::GetResourceString(process, kTextUndoWarning);
    if (ServerMsgBox(process, question, forms::vbOKCancel | forms::vbExclamation) ==
        forms::vbCancel)
      return Variant();
    excel::Application& excel = *state.ExcelApp;
    const ExcelView view(excel, workbook, common::GetResourceString(process, kTextUndoing));
    SetInteractiveProperties(excel, false);
    PassOver([&] { ExcelDataStorage::UndoWorkbookFill(*workbook); });
    view.RestoreSheetAndCell();
    SetInteractiveProperties(excel, true);
    view.RestoreStatusBar();
    return Variant();
  });
}

}  // namespace exchange
