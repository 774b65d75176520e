#include "platform/excel/StyleEdits.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace platform::excel {
namespace {

// Visits the formats of the cells of one row of the area that do not exist: the row's format, or
// the columns' formats where the row has none.
void GapStyles(const SheetModel& sheet, const RowData* row, const Area& area, long presentCells,
               std::set<StyleId>& out) {
  if (presentCells >= area.ColumnCount()) return;
  if (row && row->style != 0) {
    out.insert(row->style);
    return;
  }
  long formatted = 0;
  for (auto it = sheet.columns().lower_bound(area.left);
       it != sheet.columns().end() && it->first <= area.right; ++it) {
    if (it->second.style == 0) continue;
    ++formatted;
    out.insert(it->second.style);
  }
  if (formatted < area.ColumnCount()) out.insert(0);
}

}  // namespace

std::vector<StyleId> StylesIn(const SheetModel& sheet, const Area& area) {
  std::set<StyleId> found;
  StyleId last = 0;  // the format found last, seen again in most cells of a column
  long rowsSeen = 0;
  for (auto it = sheet.rows().lower_bound(area.top);
       it != sheet.rows().end() && it->first <= area.bottom; ++it) {
    ++rowsSeen;
    long present = 0;
    for (const Cell& cell : it->second.cells)
      if (cell.column >= area.left && cell.column <= area.right) {
        if (found.empty() || cell.style != last) last = *found.insert(cell.style).first;
        ++present;
      }
    GapStyles(sheet, &it->second, area, present, found);
  }
  if (rowsSeen < area.RowCount()) GapStyles(sheet, nullptr, area, 0, found);
  return {found.begin(), found.end()};
}

void ApplyStyle(SheetModel& sheet, StyleTable& styles, const Area& area,
                const std::function<void(CellStyle&)>& change) {
  std::unordered_map<StyleId, StyleId> memo;
  auto modified = [&](StyleId id) {
    auto [it, inserted] = memo.try_emplace(id, 0);
    if (inserted) it->second = styles.Modify(id, change);
    return it->second;
  };
  if (area.IsWholeRows()) {
    for (long r = area.top; r <= area.bottom; ++r) {
      RowData& row = sheet.RowKeepingMarks(r);
      const StyleId base = row.style;
      // Cells that show their column's format keep showing it, changed.
      for (const auto& [column, data] : sheet.columns())
        if (data.style != 0 && base == 0) row.GetOrCreate(column, data.style);
      row.style = modified(base);
      for (Cell& cell : row.cells) cell.style = modified(cell.style);
    }
    return;
  }
  if (area.IsWholeColumns()) {
    for (long c = area.left; c <= area.right; ++c) {
      ColumnData& column = sheet.Column(c);
      column.style = modified(column.style);
    }
    for (auto&& [row, data] : sheet.RowsKeepingMarks()) {
      if (data.style != 0)
        for (long c = area.left; c <= area.right; ++c) data.GetOrCreate(c, data.style);
      for (Cell& cell : data.cells)
        if (cell.column >= area.left && cell.column <= area.right)
          cell.style = modified(cell.style);
    }
    return;
  }
  // Down the rows beside each other: each row is found from the one before.
  auto& rows = sheet.RowsKeepingMarks();
  auto row = rows.lower_bound(area.top);
  for (long r = area.top; r <= area.bottom; ++r) {
    while (row != rows.end() && row->first < r) ++row;
    for (long c = area.left; c <= area.right; ++c) {
      Cell* cell = row != rows.end() && row->first == r ? row->second.Find(c) : nullptr;
      if (cell) {
        cell->style = modified(cell->style);
        continue;
      }
      // A change that leaves a cell as its row or column shows it makes no cell, as in Excel:
      // a border cleared along a whole row's right edge leaves nothing in the last column.
      const StyleId background = sheet.EffectiveStyle(r, c);
      if (const StyleId changed = modified(background); changed != background) {
        sheet.CellKeepingMarks(r, c).style = changed;
        // Making a row moves the store's rows (RowStore.h): the walk goes on from the new one.
        if (row == rows.end() || row->first != r) row = rows.find(r);
      }
    }
  }
}

}  // namespace platform::excel
