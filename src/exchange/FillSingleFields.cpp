#include "exchange/ExcelDataStorage.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"

namespace exchange {

bool FillSingleFields(WorkbookFill& fill, const NameList& SingleFieldNames) {
  for (const auto& name : SingleFieldNames) {
    fill.FillCounter += 1;
    name->RefersToRange()->SetValue(platform::automation::Variant(
        records::TakeNextValue(fill.process, fill.values, name->Name())));
    fill.ReportProgress();
    if (fill.Cancelled()) return false;
  }
  return true;
}

}  // namespace exchange
