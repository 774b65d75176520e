/*
 * Holds one sheet's cells: rows are kept in a RowStore, each row's cells are sorted by column,
 * column settings sit in a map, and the rightmost column is cached. A new cell takes its row's
 * style, or the column's when the row has none. Each structural edit first unshares formulas.
 * Inserts then raise an error when a cell with content would be pushed past the sheet's end. After
 * that, cells move within their rows, whole rows are renumbered through RowStore::Shift, column
 * settings are given new keys, and rows left empty are dropped.
 */
#include "platform/excel/SheetModel.h"

#include <algorithm>

#include "platform/automation/AutomationError.h"
#include "platform/excel/FormulaText.h"

namespace platform::excel {
namespace {

// Every insert raises this after unsharing but before any cell or row has moved.
[[noreturn]] void RaiseCellsOffSheet() {
  automation::Raise(kExcelError, "Excel", kCellsOffSheetText);
}

// Moves the cells of `from` whose columns lie in [left, right] into `to` (kept sorted).
void MoveCells(RowData& from, RowData& to, long left, long right) {
  auto first = LowerBound(from.cells, left);
  auto last =
      std::find_if(first, from.cells.end(), [&](const Cell& c) { return c.column > right; });
  if (first == last) return;
  std::vector<Cell> moving(std::make_move_iterator(first), std::make_move_iterator(last));
  from.cells.erase(first, last);
  auto at = LowerBound(to.cells, left);
  // The target's own cells in the columns were moved away first (or deleted), so the run fits.
  at = to.cells.erase(
      at, std::find_if(at, to.cells.end(), [&](const Cell& c) { return c.column > right; }));
  to.cells.insert(at, std::make_move_iterator(moving.begin()),
                  std::make_move_iterator(moving.end()));
}

void EraseCells(RowData& row, long left, long right) {
  auto first = LowerBound(row.cells, left);
  auto last = std::find_if(first, row.cells.end(), [&](const Cell& c) { return c.column > right; });
  row.cells.erase(first, last);
}

}  // namespace

SheetModel::SheetModel(SheetId id, std::string name, std::string codeName)
    : name(std::move(name)), codeName(std::move(codeName)), id_(id) {}

SheetModel::SheetModel(const SheetModel& source, SheetId id, std::string name, std::string codeName)
    : SheetModel(source) {
  id_ = id;
  this->name = std::move(name);
  this->codeName = std::move(codeName);
}

const Cell* SheetModel::FindCell(long row, long column) const {
  auto it = rows_.find(row);
  return it == rows_.end() ? nullptr : it->second.Find(column);
}

Cell* SheetModel::FindCell(long row, long column) {
  auto it = rows_.find(row);
  return it == rows_.end() ? nullptr : it->second.Find(column);
}

Cell& SheetModel::GetOrCreateCell(long row, long column) {
  // A cursor at the end makes CellAt look the row up.
  RowCursor cursor = rows_.end();
  return GetOrCreateCell(row, column, cursor);
}

Cell& SheetModel::CellKeepingMarks(long row, long column) {
  // This makes the row when it is missing; unlike GetOrCreateCell, plainRows_ is left as it is.
  RowData& data = rows_[row];
  if (Cell* cell = data.Find(column)) return *cell;
  Widen(column);
  return data.GetOrCreate(column, data.style != 0 ? data.style : ColumnStyle(column));
}

Cell& SheetModel::GetOrCreateCell(long row, long column, RowCursor& cursor, long through) {
  plainRows_.Forget(row);
  return CellAt(row, column, cursor, through);
}

Cell& SheetModel::ValueCell(long row, long column, RowCursor& cursor, long through) {
  return CellAt(row, column, cursor, through);
}

Cell& SheetModel::PlainFormulaCell(long row, long column, RowCursor& cursor,
                                   const PlainReach& reach) {
  plainRows_.Reach(reach);
  return CellAt(row, column, cursor, 0);
}

Cell& SheetModel::CellAt(long row, long column, RowCursor& cursor, long through) {
  // A caller making cells in ascending rows can reuse its cursor: from row 4, row 5 is reached
  // with one step and no search. A row further ahead falls back to try_emplace.
  if (cursor != rows_.end() && cursor->first < row) ++cursor;
  // A row after the last one is made without a search (RowStore.h).
  if (cursor == rows_.end() || cursor->first != row) cursor = rows_.try_emplace(row).first;
  RowData& data = cursor->second;
  // A `through` of 0 never reaches past `column`.
  if (through > column) data.ReserveColumns(column, through);
  if (Cell* cell = data.Find(column)) return *cell;
  Widen(column);
  // StyleId 0 means no style, so the row's style wins when it is set and the column's style is
  // used otherwise.
  const StyleId initial = data.style != 0 ? data.style : ColumnStyle(column);
  return data.GetOrCreate(column, initial);
}

void SheetModel::TidyCell(long row, long column) {
  auto it = rows_.find(row);
  if (it == rows_.end()) return;
  RowData& data = it->second;
  Cell* cell = data.Find(column);
  if (cell) {
    cell->TidyExtras();
    const StyleId background = data.style != 0 ? data.style : ColumnStyle(column);
    // A cell goes only when it has no content and shows the same style its empty place would, so
    // dropping it changes nothing on the sheet.
    if (!cell->HasContent() && cell->style == background) EraseCells(data, column, column);
  }
  // The row goes once it is empty, even when no cell was found.
  if (data.Empty()) rows_.erase(it);
}

StyleId SheetModel::RowStyle(long row) const {
  auto it = rows_.find(row);
  return it == rows_.end() ? 0 : it->second.style;
}

StyleId SheetModel::ColumnStyle(long column) const {
  auto it = columns_.find(column);
  return it == columns_.end() ? 0 : it->second.style;
}

// The cell's own style comes first, then the row's, then the column's.
StyleId SheetModel::EffectiveStyle(long row, long column) const {
  auto it = rows_.find(row);
  if (it != rows_.end()) {
    if (const Cell* cell = it->second.Find(column)) return cell->style;
    if (it->second.style != 0) return it->second.style;
  }
  return ColumnStyle(column);
}

double SheetModel::ColumnWidth(long column) const {
  auto it = columns_.find(column);
  return it != columns_.end() && it->second.width ? *it->second.width : kStandardColumnWidth;
}

void SheetModel::RefuseShiftDown(const Area& area) const {
  const bool whole = area.IsWholeRows();
  // Only rows numbered above kMaxRows minus the height can be pushed past the end. For partial
  // rows, only cells in the area's columns count.
  for (auto it = rows_.upper_bound(kMaxRows - area.RowCount()); it != rows_.end(); ++it)
    for (const Cell& cell : it->second.cells)
      if (cell.HasContent() && (whole || (cell.column >= area.left && cell.column <= area.right)))
        RaiseCellsOffSheet();
}

void SheetModel::RefuseRowsAbove(const std::vector<Area>& areas) const {
  long total = 0;
  for (const Area& a : areas) total += a.RowCount();
  // Only rows that end up beyond the sheet's end can be pushed off it.
  for (auto it = rows_.upper_bound(kMaxRows - total); it != rows_.end(); ++it) {
    // Each row moves by the heights of all areas whose tops are at or above it. With areas at 10
    // (two rows) and 50 (three rows), row 60 moves by 5 and row 20 by 2.
    long by = 0;
    for (const Area& a : areas)
      if (a.top <= it->first) by += a.RowCount();
    if (it->first + by > kMaxRows)
      for (const Cell& cell : it->second.cells)
        if (cell.HasContent()) RaiseCellsOffSheet();
  }
}

void SheetModel::RefuseShiftRight(const Area& area) const {
  const long w = area.ColumnCount();
  // When the rightmost cell still fits after moving w columns, nothing can be pushed off.
  if (RightmostColumn() <= kMaxColumns - w) return;
  const bool whole = area.IsWholeColumns();
  auto first = whole ? rows_.begin() : rows_.lower_bound(area.top);
  auto last = whole ? rows_.end() : rows_.upper_bound(area.bottom);
  // A row's cells are sorted: only its last ones can be pushed off.
  for (auto it = first; it != last; ++it) {
    const auto& cells = it->second.cells;
    for (auto cell = cells.rbegin(); cell != cells.rend() && cell->column > kMaxColumns - w; ++cell)
      if (cell->HasContent()) RaiseCellsOffSheet();
  }
}

void SheetModel::RefuseColumnsLeftOf(const std::vector<Area>& areas) const {
  long total = 0;
  for (const Area& a : areas) total += a.ColumnCount();
  if (RightmostColumn() <= kMaxColumns - total) return;
  // Only columns that end up beyond the sheet's end can be pushed off it.
  for (const auto& [row, data] : rows_)
    for (const Cell& cell : data.cells) {
      if (cell.column <= kMaxColumns - total || !cell.HasContent()) continue;
      long by = 0;
      for (const Area& a : areas)
        if (a.left <= cell.column) by += a.ColumnCount();
      if (cell.column + by > kMaxColumns) RaiseCellsOffSheet();
    }
}

void SheetModel::InsertShiftDown(const Area& area, ModelAccount& account) {
  UnshareFormulas(*this, account);
  RefuseShiftDown(area);
  const long h = area.RowCount();
  const bool whole = area.IsWholeRows();
  if (whole) {
    // Whole rows move as they are: none becomes empty.
    rows_.Shift(area.top, h);
    return;
  }
  // The row numbers are collected first, because making a target row invalidates every iterator of
  // the store.
  std::vector<long> keys;
  for (auto it = rows_.lower_bound(area.top); it != rows_.end(); ++it) keys.push_back(it->first);
  // The loop runs from the bottom up, so each target has already sent its own cells in these
  // columns down. With h = 2, row 7 goes to 9 before row 5 goes to 7.
  for (auto k = keys.rbegin(); k != keys.rend(); ++k) {
    const long target = *k + h;
    if (target <= kMaxRows) {
      // The target first: making it may move the rows beside it.
      RowData& to = rows_[target];
      MoveCells(rows_.at(*k), to, area.left, area.right);
    } else {
      // RefuseShiftDown has already raised an error for every cell here that has content, so only
      // cells without content are lost.
      EraseCells(rows_[*k], area.left, area.right);
    }
  }
  // This also drops the target rows that were made but received no cells.
  EraseEmptyRows();
}

void SheetModel::InsertRowsAbove(const std::vector<Area>& areas, ModelAccount& account) {
  if (areas.empty()) return;
  UnshareFormulas(*this, account);
  RefuseRowsAbove(areas);
  // From the bottom area up, so that each area's rows are still where it says.
  for (auto a = areas.rbegin(); a != areas.rend(); ++a) rows_.Shift(a->top, a->RowCount());
}

void SheetModel::DeleteShiftUp(const Area& area, ModelAccount& account) {
  UnshareFormulas(*this, account);
  const long h = area.RowCount();
  if (area.IsWholeRows()) {
    // Erasing the rows first leaves the gap [from + by, from) empty, as Shift requires.
    rows_.erase(rows_.lower_bound(area.top), rows_.upper_bound(area.bottom));
    rows_.Shift(area.bottom + 1, -h);
    return;
  }
  // EraseCells changes only the row's cells, so the iterator stays valid.
  for (auto it = rows_.lower_bound(area.top); it != rows_.upper_bound(area.bottom); ++it)
    EraseCells(it->second, area.left, area.right);
  std::vector<long> keys;
  for (auto it = rows_.upper_bound(area.bottom); it != rows_.end(); ++it) keys.push_back(it->first);
  // The loop runs from the top down, so each target has already given up its cells. With rows 3 to
  // 4 deleted, row 5 goes to 3 and row 7 goes to 5 after row 5 has moved away.
  for (long k : keys) {
    RowData& to = rows_[k - h];
    MoveCells(rows_.at(k), to, area.left, area.right);
  }
  EraseEmptyRows();
}

void SheetModel::DeleteRows(const std::vector<Area>& areas, ModelAccount& account) {
  if (areas.empty()) return;
  UnshareFormulas(*this, account);
  // From the bottom area up, so that each area's rows are still where it says.
  for (auto a = areas.rbegin(); a != areas.rend(); ++a) {
    // Erasing leaves the gap that the Shift closes.
    rows_.erase(rows_.lower_bound(a->top), rows_.upper_bound(a->bottom));
    rows_.Shift(a->bottom + 1, -a->RowCount());
  }
}

void SheetModel::InsertShiftRight(const Area& area, ModelAccount& account) {
  UnshareFormulas(*this, account);
  RefuseShiftRight(area);
  const long w = area.ColumnCount();
  const bool whole = area.IsWholeColumns();
  // Only the cells from the area's column on move, and only the last ones can leave the sheet:
  // a row left empty goes. Right of every cell, no row is walked.
  if (area.left <= RightmostColumn()) {
    // RightmostColumn in the condition has just filled the cache. The bound then moves with the
    // cells but never passes kMaxColumns.
    rightmost_ = std::min(*rightmost_ + w, kMaxColumns);
    auto last = whole ? rows_.end() : rows_.upper_bound(area.bottom);
    for (auto it = whole ? rows_.begin() : rows_.lower_bound(area.top); it != last; ++it) {
      auto& cells = it->second.cells;
      for (auto cell = LowerBound(cells, area.left); cell != cells.end(); ++cell) cell->column += w;
      while (!cells.empty() && cells.back().column > kMaxColumns) cells.pop_back();
    }
    EraseEmptyRows(area.top, area.bottom);
  }
  if (whole) {
    std::vector<long> keys;
    for (auto it = columns_.lower_bound(area.left); it != columns_.end(); ++it)
      keys.push_back(it->first);
    // The settings get new keys from the right end down, so no key meets one that has not moved
    // yet. With w = 2, column 5 goes to 7 before column 3 goes to 5. Settings pushed past
    // kMaxColumns are extracted and not put back.
    for (auto k = keys.rbegin(); k != keys.rend(); ++k) {
      auto node = columns_.extract(*k);
      if (*k + w <= kMaxColumns) {
        node.key() = *k + w;
        columns_.insert(std::move(node));
      }
    }
  }
}

void SheetModel::DeleteShiftLeft(const Area& area, ModelAccount& account) {
  UnshareFormulas(*this, account);
  const long w = area.ColumnCount();
  const bool whole = area.IsWholeColumns();
  // Right of every cell, no cell goes or moves and no row is walked.
  if (area.left <= RightmostColumn()) {
    auto last = whole ? rows_.end() : rows_.upper_bound(area.bottom);
    for (auto it = whole ? rows_.begin() : rows_.lower_bound(area.top); it != last; ++it) {
      EraseCells(it->second, area.left, area.right);
      auto& cells = it->second.cells;
      for (auto cell = LowerBound(cells, area.right + 1); cell != cells.end(); ++cell)
        cell->column -= w;
    }
    EraseEmptyRows(area.top, area.bottom);
  }
  if (whole) {
    // Every row lost the area's columns: the bound goes back with the cells right of them.
    const long right = RightmostColumn();
    // With cells right of the area, the bound drops by w: 10 becomes 7 when columns 4 to 6 go.
    // Otherwise every cell from area.left on is gone, so 5 becomes 3. The bound can stay above the
    // true rightmost column.
    rightmost_ = right > area.right ? right - w : std::min(right, area.left - 1);
    columns_.erase(columns_.lower_bound(area.left), columns_.upper_bound(area.right));
    std::vector<long> keys;
    for (auto it = columns_.upper_bound(area.right); it != columns_.end(); ++it)
      keys.push_back(it->first);
    // The keys go in ascending order, so each one lands where an earlier key has already left or
    // where none was.
    for (long k : keys) {
      auto node = columns_.extract(k);
      node.key() = k - w;
      columns_.insert(std::move(node));
    }
  }
}

long SheetModel::RightmostColumn() const {
  // The bound is found by one walk of the rows and then cached in rightmost_, even from const
  // calls; a sheet with no cells gives 0.
  if (!rightmost_) {
    long right = 0;
    for (const auto& [row, data] : rows_)
      if (!data.cells.empty()) right = std::max<long>(right, data.cells.back().column);
    rightmost_ = right;
  }
  return *rightmost_;
}

std::optional<Area> SheetModel::UsedArea() const {
  std::optional<Area> used;
  // Rows come in ascending order and cells are sorted, so the first and last rows that hold cells
  // give the top and bottom, and each row's end cells give its width. Rows that hold only a style
  // are skipped, and nullopt means the sheet has no cells.
  for (const auto& [row, data] : rows_) {
    if (data.cells.empty()) continue;
    const long left = data.cells.front().column, right = data.cells.back().column;
    if (!used) {
      used = Area{row, left, row, right};
    } else {
      used->bottom = row;
      used->left = std::min(used->left, left);
      used->right = std::max(used->right, right);
    }
  }
  return used;
}

void SheetModel::EraseEmptyRows(long top, long bottom) {
  // Only rows from `top` through `bottom` are looked at.
  rows_.EraseIf(top, bottom, [](const auto& row) { return row.second.Empty(); });
}

}  // namespace platform::excel
