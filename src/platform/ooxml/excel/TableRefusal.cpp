#include "platform/ooxml/excel/TableRefusal.h"

#include "platform/excel/SheetModel.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

constexpr const char* kShiftsTable =
    "This operation is not allowed. The operation is attempting to shift cells in a table on "
    "your worksheet.";

// An area's lines along the shift (rows for a shift down or up) and across it.
struct Lines {
  long first, last, from, to;
};

Lines Along(const Area& a, bool rows) {
  return rows ? Lines{a.top, a.bottom, a.left, a.right} : Lines{a.left, a.right, a.top, a.bottom};
}

// Deleted rows across all of a table's columns, part of it: refused when they take its header
// or totals row, or every record of a table with a totals row.
bool TakesWhatStays(const SheetTable& table, const Lines& t, const Lines& e) {
  const long lastHeader = t.first + table.headerRows - 1;
  const long firstTotals = t.last - table.totalsRows + 1;
  const bool header = table.headerRows > 0 && e.first <= lastHeader;
  const bool totals = table.totalsRows > 0 && e.last >= firstTotals;
  const bool records = e.first <= lastHeader + 1 && e.last >= firstTotals - 1;
  return header || totals || (records && table.totalsRows > 0);
}

const char* Refusal(const SheetTable& table, const StructuralEdit& edit) {
  const bool rows = edit.shift == Shift::Down || edit.shift == Shift::Up;
  const Lines t = Along(*table.area, rows), e = Along(edit.area, rows);
  // Cells shifted beside the table, or after it along the shift, leave it where it stands.
  if (e.to < t.from || e.from > t.to || t.last < e.first) return nullptr;
  if (e.from > t.from || e.to < t.to) return kShiftsTable;
  if (edit.shift == Shift::Down || edit.shift == Shift::Right)
    return t.last + (e.last - e.first + 1) > (rows ? kMaxRows : kMaxColumns) ? kCellsOffSheetText
                                                                             : nullptr;
  const bool moves = e.last < t.first, goes = e.first <= t.first && e.last >= t.last;
  return rows && !moves && !goes && TakesWhatStays(table, t, e) ? kShiftsTable : nullptr;
}

const char* Refusal(const SheetTable& table, const RowInserts& inserts) {
  const long last = table.area->bottom;
  return last + inserts.At(last) > kMaxRows ? kCellsOffSheetText : nullptr;
}

// Several blocks of whole rows deleted at once: refused as a deletion of any one of them would be.
const char* Refusal(const SheetTable& table, const RowDeletes& deletes) {
  for (const Area& area : deletes.areas())
    if (const char* refusal = Refusal(table, StructuralEdit{deletes.sheet(), area, Shift::Up}))
      return refusal;
  return nullptr;
}

}  // namespace

std::string TableRefusal(const KeptSheet& sheet, const SheetEdit& edit) {
  if (sheet.tableParts.empty()) return {};
  for (const SheetTable& table : ReadTables(sheet)) {
    if (!table.area) continue;
    const char* refusal = std::visit([&](const auto& e) { return Refusal(table, e); }, edit);
    if (refusal) return refusal;
  }
  return {};
}

}  // namespace platform::ooxml::excel
