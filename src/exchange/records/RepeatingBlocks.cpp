/*
 * Reads the RepeatingBlocks Variant by its row constants, passing the runtime's errors to the
 * caller except in IsGroupBy, which turns a failed conversion into false.
 */
#include "exchange/records/RepeatingBlocks.h"

#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"

namespace exchange::records {

namespace automation = platform::automation;
using automation::Variant;

std::int32_t RepeatingBlocksTable::Count() const {
  if (!blocks_.IsArray()) return 0;
  const automation::Array& table = blocks_.AsArray();
  // Entries are the array's second dimension; bounds 0 to 3 give 4.
  return static_cast<std::int32_t>(table.UBound(2) - table.LBound(2) + 1);
}

const Variant& RepeatingBlocksTable::Cell(long row, std::int32_t column) const {
  // An Empty table raises 9 (subscript out of range) instead of reading a cell.
  if (!blocks_.IsArray()) automation::Raise(automation::err::kSubscriptOutOfRange);
  return blocks_.AsArray()(row, column);
}

std::string RepeatingBlocksTable::FieldName(std::int32_t column) const {
  return automation::CStr(Cell(kBlockFieldNameRow, column));
}

std::int32_t RepeatingBlocksTable::RecordCount(std::int32_t column) const {
  return automation::CLng(Cell(kBlockRecordCountRow, column));
}

bool RepeatingBlocksTable::IsGroupBy(std::int32_t column) const {
  try {
    // Goes through CDbl, so any value that converts to exactly 1 counts as group-by.
    return automation::CDbl(Cell(kBlockFieldTypeRow, column)) == 1;
  } catch (const automation::AutomationError&) {
    return false;
  }
}

}  // namespace exchange::records
