/*
 * Sorts the repeating fields that lie on one sheet and inside a row window into group-by and plain
 * fields, shifting each kept field's row by rowShift as it goes. A field of type 1 starts as
 * group-by and any other type starts as plain. A group-by field that shares a row with a plain
 * field then moves to the plain list. Pending events run after each pass so that a cancel set in
 * CellbarrowState can be seen, and a cancel returns false.
 */
#include <algorithm>
#include <set>

#include "exchange/CellbarrowState.h"
#include "exchange/ExcelDataStorage.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/forms/Forms.h"
#include "platform/system/Process.h"

namespace exchange {

namespace {

// A group-by field on a row that holds a plain field of the group is written like a plain field.
void MoveGroupByFieldsOnPlainRows(RepeatingFieldList& GroupByFields,
                                  RepeatingFieldList& PlainFields,
                                  const std::set<std::int32_t>& plainRows) {
  // The index advances only when nothing is erased, because erase shifts the next field into
  // position p; moved fields keep their order at the end of PlainFields.
  std::size_t p = 0;
  while (p < GroupByFields.size()) {
    if (plainRows.contains(GroupByFields[p]->ExcelRow())) {
      PlainFields.push_back(GroupByFields[p]);
      GroupByFields.erase(GroupByFields.begin() + static_cast<std::ptrdiff_t>(p));
    } else {
      ++p;
    }
  }
}

}  // namespace

bool SplitGroupFields(platform::system::Process& process, platform::excel::Workbook& workbook,
                      std::string_view sheetCodeName, std::int32_t firstRow, std::int32_t lastRow,
                      std::int32_t rowShift, const RepeatingFieldList& RepeatingFields,
                      RepeatingFieldList& GroupByFields, RepeatingFieldList& PlainFields) {
  GroupByFields.clear();
  PlainFields.clear();
  std::set<std::int32_t> plainRows;
  const auto names = workbook.Names();
  for (const auto& field : RepeatingFields) {
    const auto range = names->Item(field->FieldName())->RefersToRange();
    if (range->Worksheet()->CodeName() != sheetCodeName) continue;
    // For example, row 12 with rowShift 3 becomes 15, which is kept only when firstRow <= 15 <=
    // lastRow.
    const std::int32_t row = field->ExcelRow() + rowShift;
    if (row < firstRow || row > lastRow) continue;
    // The shifted row is written onto the field, so the later row comparison against plainRows,
    // which holds shifted rows, matches it.
    field->SetExcelRow(row);
    if (field->FieldType() == 1) {
      GroupByFields.push_back(field);
    } else {
      PlainFields.push_back(field);
      plainRows.insert(row);
    }
  }
  const auto& state = process.State<CellbarrowState>();
  platform::forms::DoEvents(process);
  // A cancel seen here returns with both lists filled but the move not done.
  if (state.CancelRequested) return false;
  MoveGroupByFieldsOnPlainRows(GroupByFields, PlainFields, plainRows);
  platform::forms::DoEvents(process);
  return !state.CancelRequested;
}

}  // namespace exchange
