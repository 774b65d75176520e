/*
 * Remembers three pieces of Excel's view and puts them back on request: whether the status bar is
 * shown, the name of the workbook's active sheet, and the active cell's row and column. Each
 * remember and restore step sits in its own PassOver block, so a failure inside one block skips
 * the rest of that block only. MemberProgress pairs this view with the process's progress window.
 * Both use one caption, so the caption is looked up first.
 */
#include "exchange/ExcelView.h"

#include "common/AddInMacros.h"
#include "common/TextLoader.h"
#include "exchange/DocumentCreationPi.h"
#include "platform/automation/AutomationError.h"
#include "platform/excel/Application.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/forms/DefaultInstance.h"

namespace exchange {

using platform::automation::PassOver;
using platform::automation::Variant;

ExcelView::ExcelView(const ExcelVariable& excel, const WorkbookVariable& workbook,
                     const std::string& status)
    : excel_(excel), workbook_(workbook) {
  // The status bar's shown state is read before it is forced on, so RestoreStatusBar can give back
  // the earlier state. If the read fails, statusBarShown_ keeps its default of true.
  PassOver([&] {
    statusBarShown_ = excel->DisplayStatusBar();
    excel->SetDisplayStatusBar(true);
    excel->SetStatusBar(Variant(status));
  });
  // If this step fails, sheetName_ stays empty.
  PassOver([&] { sheetName_ = workbook->ActiveSheet()->Name(); });
  // If this step fails, row_ and column_ stay 0.
  PassOver([&] {
    auto cell = excel->ActiveCell();
    row_ = cell->Row();
    column_ = cell->Column();
  });
}

void ExcelView::RestoreSheetAndCell(SheetLookup lookup) const {
  PassOver([&] {
    // Workbook looks in the workbook this view was made for. Application looks among Excel's
    // Worksheets, which belong to Excel's active workbook.
    const auto sheets =
        lookup == SheetLookup::Workbook ? workbook_->Worksheets() : excel_->Worksheets();
    sheets->Item(sheetName_)->Activate();
  });
  // This is a separate step, so the cell is still restored when the sheet lookup failed. It is
  // then restored on whatever sheet is active.
  PassOver([&] { excel_->ActiveSheet()->Cells(row_, column_)->Activate(); });
}

void ExcelView::RestoreStatusBar() const {
  PassOver([&] {
    // Setting the status bar to False hands it back to Excel's own text. Only after that is its
    // shown state put back.
    excel_->SetStatusBar(Variant(false));
    excel_->SetDisplayStatusBar(statusBarShown_);
  });
}

void SetAddInInteractive(const ExcelVariable& excel, bool on) {
  PassOver([&] {
    common::RunAddInMacro(*excel, "SetInteractiveProperties",
                          {Variant(on), Variant(on), Variant(on)});
  });
}

std::shared_ptr<DocumentCreationPi> ShowMemberProgress(platform::system::Process& process,
                                                       const std::string& label,
                                                       const std::string& caption) {
  // The process's default window is the same instance the server's generator members use. The bar
  // runs from 0 to 1, so it holds a single unit.
  auto window = platform::forms::DefaultInstance<DocumentCreationPi>(process);
  PassOver([&] {
    window->Label1.SetCaption(label);
    window->SetCaption(caption);
    window->ProgressBar1.SetMin(0);
    window->ProgressBar1.SetMax(1);
    window->ProgressBar1.SetValue(0);
    window->Show();
  });
  return window;
}

// Members are initialized in declaration order, so caption is filled in before view and window
// read it.
MemberProgress::MemberProgress(platform::system::Process& process, const ExcelVariable& excel,
                               const ExcelView::WorkbookVariable& workbook, long captionText,
                               long labelText)
    : caption(common::GetResourceString(process, captionText)),
      view(excel, workbook, caption),
      window(ShowMemberProgress(process, common::GetResourceString(process, labelText), caption)) {}

}  // namespace exchange
