#include "platform/excel/CellBlock.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/excel/ArrayFormulas.h"
#include "platform/excel/CopiedFormulas.h"
#include "platform/excel/FormulaText.h"
#include "platform/excel/ModelMeasure.h"
#include "platform/ooxml/ModelLimits.h"

namespace platform::excel {
namespace {

class StyleMap {
 public:
  StyleMap(const StyleTable& from, StyleTable& to) : from_(from), to_(to) {}
  StyleId operator()(StyleId id) {
    if (id == 0) return 0;
    auto [it, inserted] = map_.try_emplace(id, 0);
    if (inserted) it->second = to_.Intern(from_.Get(id));
    return it->second;
  }

 private:
  const StyleTable& from_;
  StyleTable& to_;
  std::unordered_map<StyleId, StyleId> map_;
};

}  // namespace

CellBlock CaptureBlock(const SheetModel& sheet, const StyleTable& styles, const Area& area,
                       const ModelAccount& account) {
  RefusePartOfArray(sheet, {&area, 1});
  CellBlock block;
  block.source = area;
  StyleMap map(styles, block.styles);
  // The room is measured once, when a formula is first made.
  std::optional<std::uint64_t> room;
  for (auto it = sheet.rows().lower_bound(area.top);
       it != sheet.rows().end() && it->first <= area.bottom; ++it) {
    RowData copy;
    if (area.IsWholeRows()) {
      copy.style = map(it->second.style);
      copy.height = it->second.height;
      copy.customHeight = it->second.customHeight;
    }
    for (const Cell& cell : it->second.cells) {
      if (cell.column < area.left || cell.column > area.right) continue;
      Cell c = cell;
      c.column = cell.column - area.left + 1;
      c.style = map(cell.style);
      // A copied formula of a shared group stands on its own: away from its group it is the
      // formula the cell shows; an array formula stays one. A formula the cell holds with others
      // (a column filled down) is held by the block as the sheet holds it, written for its row:
      // its copies are given what they read (CopiedFormulas.h).
      if (const CellFormula* f = c.formula(); f && !f->fileAttributes.empty()) {
        const std::size_t before = f->text.size();
        std::string kept = CopiedFormulaAttributes(*f, it->first, cell.column, area);
        c.SetFormula(CellFormula{CellFormulaText(sheet, it->first, cell.column), std::move(kept)});
        const std::size_t made = c.formula()->text.size();
        if (made > before) {
          block.madeBytes += made - before;
          if (!room) room = account.room();
          if (block.madeBytes > *room) RaiseOutOfMemory();
        }
      }
      block.cellBytes += CellOwnBytes(c);
      copy.cells.push_back(std::move(c));
    }
    // A row's own format and height are made again in each copy.
    if (copy.style != 0 || copy.height) block.cellBytes += ooxml::kRowModelBytes;
    if (!copy.Empty()) block.rows.emplace(it->first - area.top, std::move(copy));
  }
  if (area.IsWholeColumns())
    for (auto it = sheet.columns().lower_bound(area.left);
         it != sheet.columns().end() && it->first <= area.right; ++it)
      block.columns[it->first - area.left] = {map(it->second.style), it->second.width};
  return block;
}

std::optional<MovedSource> MovedByInsertion(const Area& source, const StructuralEdit& insert) {
  const Area& a = insert.area;
  // Cells at or past the inserted ones, across the inserted block, move by its size.
  Area cells = source;
  MovedSource moved;
  if (insert.shift == Shift::Down) {
    cells.top = std::max(source.top, a.top);
    cells.left = std::max(source.left, a.left);
    cells.right = std::min(source.right, a.right);
    moved.rows = a.RowCount();
  } else if (insert.shift == Shift::Right) {
    cells.left = std::max(source.left, a.left);
    cells.top = std::max(source.top, a.top);
    cells.bottom = std::min(source.bottom, a.bottom);
    moved.columns = a.ColumnCount();
  } else {
    return std::nullopt;
  }
  if (cells.top > cells.bottom || cells.left > cells.right) return std::nullopt;
  moved.cells = cells;
  return moved;
}

std::vector<SourcePiece> SourcePieces(const Area& source, const std::optional<MovedSource>& moved) {
  if (!moved) return {{source, 0, 0}};
  const Area& m = moved->cells;
  std::vector<SourcePiece> pieces{{{m.top + moved->rows, m.left + moved->columns,
                                    m.bottom + moved->rows, m.right + moved->columns},
                                   moved->rows,
                                   moved->columns}};
  // What stayed: the rows above the moved cells, beside them on either side, and below them.
  const Area rest[] = {{source.top, source.left, m.top - 1, source.right},
                       {m.top, source.left, m.bottom, m.left - 1},
                       {m.top, m.right + 1, m.bottom, source.right},
                       {m.bottom + 1, source.left, source.bottom, source.right}};
  for (const Area& a : rest)
    if (a.top <= a.bottom && a.left <= a.right) pieces.push_back({a, 0, 0});
  return pieces;
}

namespace {

// The cells that `rows` by `columns` copies of the block cover, put down from (top, left) one
// beside the other.
Area Covered(const CellBlock& block, long top, long left, long rows = 1, long columns = 1) {
  return {top, left, std::min(kMaxRows, top + rows * block.RowCount() - 1),
          std::min(kMaxColumns, left + columns * block.ColumnCount() - 1)};
}

// Clears what the copies cover, before they are put down: empty source cells leave empty target
// cells, and copies of whole rows take their rows' formats and heights from the block alone.
// Erasing keeps the rows' marks. It visits the rows the sheet holds there, not the copies.
void ClearCovered(const CellBlock& block, SheetModel& sheet, const Area& covered) {
  auto& rows = sheet.RowsKeepingMarks();
  for (auto it = rows.lower_bound(covered.top); it != rows.end() && it->first <= covered.bottom;
       ++it) {
    auto& cells = it->second.cells;
    cells.erase(LowerBound(cells, covered.left), LowerBound(cells, covered.right + 1));
    if (block.source.IsWholeRows()) {
      it->second.style = 0;
      it->second.height.reset();
    }
  }
}

// A copy of the block's cell, put down at (row, column) by the copy whose top left cell is
// (top, left). Relative references move with the formula, from where its source cell stands
// now, as when Excel pastes it; the text is then written for the row it lands in.
Cell CopyOf(const CellBlock& block, const CopiedFormulas& formulas, const Cell& cell,
            SheetModel& sheet, StyleMap& map, long offset, long top, long left) {
  const Area& src = block.source;
  const long row = top + offset, column = left + cell.column - 1;
  Cell c = cell;
  c.column = static_cast<std::int32_t>(column);
  c.style = map(cell.style);
  if (const CellFormula* f = cell.formula()) {
    long rows = top - src.top, columns = left - src.left;
    const bool moved =
        block.moved && block.moved->cells.Contains(src.top + offset, src.left + cell.column - 1);
    if (moved) rows -= block.moved->rows, columns -= block.moved->columns;
    if (const HeldFormula* held = formulas.Held(f, moved, column)) {
      c.SetFormula(*held);
      return c;
    }
    CellFormula own{ShiftReferences(FormulaAt(*f, src.top + offset), rows, columns),
                    f->fileAttributes, static_cast<std::int32_t>(row)};
    PlaceArrayFormula(sheet, own, row, column);
    c.SetFormula(std::move(own));
  }
  return c;
}

// The copies of the block's row `data` (at `offset`) put down side by side in `row`, from
// `covered.left` on, where the row was cleared: one insertion of them all into the row's cells.
void PutRow(const CellBlock& block, const CopiedFormulas& formulas, const RowData& data,
            long offset, SheetModel& sheet, StyleMap& map, long top, const Area& covered) {
  const long row = top + offset;
  std::vector<Cell> made;
  for (long left = covered.left; left <= covered.right; left += block.ColumnCount())
    for (const Cell& cell : data.cells) {
      if (left + cell.column - 1 > covered.right) break;
      made.push_back(CopyOf(block, formulas, cell, sheet, map, offset, top, left));
    }
  RowData& target = sheet.Row(row);
  if (block.source.IsWholeRows()) {
    target.style = map(data.style);
    target.height = data.height;
    target.customHeight = data.customHeight;
  }
  if (made.empty()) return;
  auto& cells = target.cells;
  cells.insert(LowerBound(cells, covered.left), std::make_move_iterator(made.begin()),
               std::make_move_iterator(made.end()));
}

// The copies put down over `covered`, one beside the other from its top left cell: the work
// follows what they write and what the sheet holds there, never the count of copies alone, so
// that an empty block over the whole sheet costs what clearing it costs. The caller has taken
// apart every shared formula the paste overwrites a cell of.
void PasteCopies(const CellBlock& block, const CopiedFormulas& formulas, SheetModel& sheet,
                 StyleMap& map, const Area& covered) {
  ClearCovered(block, sheet, covered);
  if (!block.rows.empty())
    for (long top = covered.top; top <= covered.bottom; top += block.RowCount())
      for (const auto& [offset, data] : block.rows) {
        if (top + offset > covered.bottom) break;
        PutRow(block, formulas, data, offset, sheet, map, top, covered);
      }
  if (!block.columns.empty())
    for (long left = covered.left; left <= covered.right; left += block.ColumnCount())
      for (const auto& [offset, data] : block.columns)
        if (left + offset <= covered.right)
          sheet.Column(left + offset) = {map(data.style), data.width};
  sheet.EraseEmptyRows(covered.top, covered.bottom);
}

// A block of whole rows without formulas put down again and again over rows that hold nothing
// yet (rows just inserted): each of its rows is made once and copied, where Paste would clear
// each target first and map each cell's format again. False, with nothing done, for any other.
bool PasteOverNewRows(const CellBlock& block, SheetModel& sheet, StyleMap& map, const Area& area) {
  const long height = block.RowCount();
  if (!block.source.IsWholeRows() || !area.IsWholeRows() || area.RowCount() % height != 0 ||
      area.bottom > kMaxRows || !block.columns.empty())
    return false;
  auto& rows = sheet.RowsKeepingMarks();
  if (const auto after = rows.lower_bound(area.top);
      after != rows.end() && after->first <= area.bottom)
    return false;
  // Each block row made once: the row without its cells, and its cells.
  struct MadeRow {
    long offset;
    RowData row;
    std::vector<Cell> cells;
  };
  std::vector<MadeRow> made;
  for (const auto& [offset, data] : block.rows) {
    MadeRow m{offset, {}, {}};
    m.row.style = map(data.style);
    m.row.height = data.height;
    m.row.customHeight = data.customHeight;
    m.cells.reserve(data.cells.size());
    for (const Cell& cell : data.cells) {
      if (cell.formula()) return false;
      m.cells.push_back(cell);
      m.cells.back().style = map(cell.style);
    }
    // A row left with nothing is no row.
    if (!m.row.Empty() || !m.cells.empty()) made.push_back(std::move(m));
  }
  // The rows go in first and their cells after them, so that the copies' cells lie side by side:
  // a row's cells outgrown later (as its values are written) leave room the next rows' cells can
  // take, not a hole beside each row that nothing of that size fills again.
  for (long top = area.top; top <= area.bottom; top += height)
    for (const MadeRow& m : made) rows.emplace(top + m.offset, m.row);
  std::vector<const std::vector<Cell>*> cellsAt(static_cast<std::size_t>(height), nullptr);
  for (const MadeRow& m : made) cellsAt[static_cast<std::size_t>(m.offset)] = &m.cells;
  for (auto it = rows.lower_bound(area.top); it != rows.end() && it->first <= area.bottom; ++it)
    it->second.cells = *cellsAt[static_cast<std::size_t>((it->first - area.top) % height)];
  // A validation makes its row one that edits visit.
  const bool validated = std::any_of(made.begin(), made.end(), [](const MadeRow& m) {
    return std::any_of(m.cells.begin(), m.cells.end(),
                       [](const Cell& c) { return c.validation(); });
  });
  if (validated)
    for (auto it = rows.lower_bound(area.top); it != rows.end() && it->first <= area.bottom; ++it)
      sheet.Row(it->first);
  return true;
}

}  // namespace

Area PasteTarget(const Area& source, const Area& destination) {
  if (destination.RowCount() % source.RowCount() == 0 &&
      destination.ColumnCount() % source.ColumnCount() == 0)
    return destination;
  return {destination.top, destination.left, destination.top + source.RowCount() - 1,
          destination.left + source.ColumnCount() - 1};
}

Area PastedArea(const Area& source, const Area& destination) {
  const Area wanted = PasteTarget(source, destination);
  return {wanted.top, wanted.left, std::min(kMaxRows, wanted.bottom),
          std::min(kMaxColumns, wanted.right)};
}

std::uint64_t PasteCharge(const CellBlock& block, const Area& area) {
  const auto copies =
      static_cast<std::uint64_t>((area.RowCount() + block.RowCount() - 1) / block.RowCount()) *
      static_cast<std::uint64_t>((area.ColumnCount() + block.ColumnCount() - 1) /
                                 block.ColumnCount());
  if (block.cellBytes && copies > std::numeric_limits<std::uint64_t>::max() / block.cellBytes)
    RaiseOutOfMemory();
  return copies * block.cellBytes;
}

std::uint64_t FreedBytes(const SheetModel& sheet, const Area& area) {
  std::uint64_t bytes = 0;
  for (auto it = sheet.rows().lower_bound(area.top);
       it != sheet.rows().end() && it->first <= area.bottom; ++it) {
    const auto& cells = it->second.cells;
    for (auto cell = LowerBound(cells, area.left);
         cell != cells.end() && cell->column <= area.right; ++cell)
      bytes += CellFreedBytes(*cell);
  }
  return bytes;
}

Area CopiesCover(const CellBlock& block, const Area& area) {
  const long rows = (area.RowCount() + block.RowCount() - 1) / block.RowCount();
  const long columns = (area.ColumnCount() + block.ColumnCount() - 1) / block.ColumnCount();
  return Covered(block, area.top, area.left, rows, columns);
}

Area PasteBlock(const CellBlock& block, SheetModel& sheet, StyleTable& styles,
                const Area& destination, ModelAccount& account, bool holdOnce) {
  const Area target = PastedArea(block.source, destination);
  RefusePartOfArray(sheet, {&target, 1});
  // Charged to a copy of the account, which counts the copies while the shared formulas are
  // taken apart: a refusal of either leaves the workbook as it was. What the copies cover is
  // given back, first against the cells and then against their formulas, which are worked out
  // once the cells fit.
  const std::uint64_t cells = PasteCharge(block, target);
  std::uint64_t freed = cells || !block.rows.empty() ? FreedBytes(sheet, target) : 0;
  auto beyondFreed = [&](std::uint64_t bytes) {
    const std::uint64_t given = std::min(bytes, freed);
    freed -= given;
    return bytes - given;
  };
  ModelAccount charged = account;
  charged.Charge(beyondFreed(cells));
  const CopiedFormulas formulas(block, CopiesCover(block, target), charged, holdOnce);
  charged.Charge(beyondFreed(formulas.bytes()));
  PasteBlockOver(block, formulas, sheet, styles, target, charged);
  return target;
}

void PasteBlockOver(const CellBlock& block, const CopiedFormulas& formulas, SheetModel& sheet,
                    StyleTable& styles, const Area& area, ModelAccount& account) {
  const Area covered = CopiesCover(block, area);
  UnshareFormulas(sheet, {&covered, 1}, account);
  ForgetArrayFormulas(sheet, covered);
  // The block's formats are taken into the table once, not once per copy.
  StyleMap map(block.styles, styles);
  if (PasteOverNewRows(block, sheet, map, area)) return;
  PasteCopies(block, formulas, sheet, map, covered);
}

}  // namespace platform::excel
