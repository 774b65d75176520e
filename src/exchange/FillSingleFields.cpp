/*
 * Writes one value into each named cell and counts each write, reporting progress after it. Each
 * value comes from records::TakeNextValue for that name. Excel refusals are rethrown naming the
 * cell, and the function returns false as soon as the fill is cancelled.
 */
#include "exchange/ExcelDataStorage.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"

namespace exchange {

bool FillSingleFields(WorkbookFill& fill, const NameList& SingleFieldNames) {
  for (const auto& name : SingleFieldNames) {
    fill.FillCounter += 1;
    const auto cell = name->RefersToRange();
    const platform::automation::Variant value(
        records::TakeNextValue(fill.process, fill.values, name->Name()));
    try {
      cell->SetValue(value);
    } catch (const platform::automation::AutomationError& error) {
      // Errors other than Excel's own pass through unchanged.
      if (error.number() != platform::excel::kExcelError) throw;
      throw platform::automation::AutomationError(
          error.number(), error.source(), RefusalText(error.description(), CellsText(*cell)));
    }
    fill.ReportProgress();
    if (fill.Cancelled()) return false;
  }
  return true;
}

}  // namespace exchange
