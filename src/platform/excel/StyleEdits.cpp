#include "platform/excel/StyleEdits.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "platform/ooxml/ModelLimits.h"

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

// Whether the change makes another format of one, remembered for each format.
class Changes {
 public:
  Changes(const StyleTable& styles, const std::function<void(CellStyle&)>& change)
      : styles_(styles), change_(change) {}
  bool operator()(StyleId id) {
    auto [it, inserted] = memo_.try_emplace(id, false);
    if (inserted) {
      CellStyle changed = styles_.Get(id);
      change_(changed);
      it->second = changed != styles_.Get(id);
    }
    return it->second;
  }

 private:
  const StyleTable& styles_;
  const std::function<void(CellStyle&)>& change_;
  std::unordered_map<StyleId, bool> memo_;
};

// The cells of a row in the area's columns that exist, and how many of them `counted` counts.
template <class Counted>
std::pair<long, long> Present(const RowData& row, const Area& area, Counted counted) {
  long present = 0, matching = 0;
  for (const Cell& cell : row.cells)
    if (cell.column >= area.left && cell.column <= area.right) {
      ++present;
      matching += counted(cell.column) ? 1 : 0;
    }
  return {present, matching};
}

// Every row of the area is made, and in a row without a format of its own, a cell for each
// formatted column (which it shows changed).
std::uint64_t WholeRowsMade(const SheetModel& sheet, const Area& area) {
  const Area everyColumn{area.top, 1, area.bottom, kMaxColumns};
  auto formatted = [&](long column) { return sheet.ColumnStyle(column) != 0; };
  long formattedColumns = 0;
  for (const auto& [column, data] : sheet.columns()) formattedColumns += data.style != 0;
  long rows = 0;
  std::uint64_t cells = 0;
  for (auto it = sheet.rows().lower_bound(area.top);
       it != sheet.rows().end() && it->first <= area.bottom; ++it, ++rows)
    if (it->second.style == 0)
      cells += formattedColumns - Present(it->second, everyColumn, formatted).second;
  const std::uint64_t made = area.RowCount() - rows;
  return made * ooxml::kRowModelBytes + (cells + made * formattedColumns) * ooxml::kCellModelBytes;
}

// Every column of the area gets an entry, and each formatted row a cell in each of them.
std::uint64_t WholeColumnsMade(const SheetModel& sheet, const Area& area) {
  long entries = 0;
  for (auto it = sheet.columns().lower_bound(area.left);
       it != sheet.columns().end() && it->first <= area.right; ++it)
    ++entries;
  std::uint64_t cells = 0;
  for (const auto& [row, data] : sheet.rows())
    if (data.style != 0)
      cells += area.ColumnCount() - Present(data, area, [](long) { return false; }).first;
  return (area.ColumnCount() - entries) * ooxml::kColumnModelBytes + cells * ooxml::kCellModelBytes;
}

// A cell is made where none is and the change makes the format it shows (its row's, else its
// column's) another; a row is made where one such cell is and no row was.
std::uint64_t CellsMade(const SheetModel& sheet, const Area& area, Changes& changes) {
  auto columnChanges = [&](long column) { return changes(sheet.ColumnStyle(column)); };
  long changedColumns = 0, entries = 0;
  for (auto it = sheet.columns().lower_bound(area.left);
       it != sheet.columns().end() && it->first <= area.right; ++it, ++entries)
    changedColumns += changes(it->second.style) ? 1 : 0;
  if (changes(0)) changedColumns += area.ColumnCount() - entries;
  long rows = 0;
  std::uint64_t cells = 0;
  for (auto it = sheet.rows().lower_bound(area.top);
       it != sheet.rows().end() && it->first <= area.bottom; ++it, ++rows) {
    const RowData& row = it->second;
    if (row.style != 0)
      cells +=
          changes(row.style) ? area.ColumnCount() - Present(row, area, columnChanges).first : 0;
    else
      cells += changedColumns - Present(row, area, columnChanges).second;
  }
  const std::uint64_t made = changedColumns ? area.RowCount() - rows : 0;
  return made * ooxml::kRowModelBytes + (cells + made * changedColumns) * ooxml::kCellModelBytes;
}

}  // namespace

std::uint64_t StyleMadeBytes(const SheetModel& sheet, const StyleTable& styles, const Area& area,
                             const std::function<void(CellStyle&)>& change) {
  if (area.IsWholeRows()) return WholeRowsMade(sheet, area);
  if (area.IsWholeColumns()) return WholeColumnsMade(sheet, area);
  Changes changes(styles, change);
  return CellsMade(sheet, area, changes);
}

void ChargeFormats(const ModelAccount& account, std::uint64_t made) {
  constexpr std::uint64_t kUncharged = 1 << 20;
  if (made < kUncharged) return;
  ModelAccount charged = account;
  charged.Charge(made);
}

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
