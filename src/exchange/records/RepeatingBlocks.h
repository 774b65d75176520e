// RepeatingBlocks: the table of the repeating fields that came with the records of one request,
// one column per block entry in the order of arrival, across all batches. It is a Variant, as the
// generator hands it to the workbook server: Empty while no block entry has come, else a 2-D
// array rows 0 to 4 by columns 0 to n-1 holding the entry's five values:
//
//   row 0  the repeating field's name (Excel Name or Word form-field name), blanks trimmed
//   row 1  the entry's second value (nothing reads it)
//   row 2  the field's number of records: how many values its queue holds, how many rows it needs
//   row 3  the entry's fourth value (nothing reads it)
//   row 4  the field's type: 1 a group-by field, anything else a plain repeating field
//
// Callers read it through RepeatingBlocksTable rather than by index.
#pragma once

#include <cstdint>
#include <string>

#include "platform/automation/Variant.h"

namespace exchange::records {

inline constexpr long kBlockFieldNameRow = 0;
inline constexpr long kBlockRecordCountRow = 2;
inline constexpr long kBlockFieldTypeRow = 4;
inline constexpr long kBlockRows = 5;

// A reader over the caller's table, which must outlive it.
class RepeatingBlocksTable {
 public:
  explicit RepeatingBlocksTable(const platform::automation::Variant& blocks) : blocks_(blocks) {}

  // The number of block entries: 0 for an Empty table.
  std::int32_t Count() const;
  // Row 0 of a column (from 0) as text.
  std::string FieldName(std::int32_t column) const;
  // Row 2 as a 32-bit number; a value that is no number raises 13 to the caller.
  std::int32_t RecordCount(std::int32_t column) const;
  // Whether row 4 is the number 1; anything else, a value that is no number included, is a plain
  // repeating field.
  bool IsGroupBy(std::int32_t column) const;

 private:
  const platform::automation::Variant& Cell(long row, std::int32_t column) const;

  const platform::automation::Variant& blocks_;
};

}  // namespace exchange::records
