#include "platform/excel/CopiedFormulas.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/excel/CellBlock.h"
#include "platform/excel/FormulaText.h"

namespace platform::excel {
namespace {

// Whether a cell holding `formula` in any row from `top` through `bottom` shows `atTop` (what the
// cell of row `top` shows) filled down to it. The second and the last row tell (ReadsAsFilled).
bool ReadsFilledDown(const CellFormula& formula, std::string_view atTop, long top, long bottom) {
  for (const long row : {top + 1, bottom})
    if (row > top && row <= bottom &&
        FormulaAt(formula, row) != ShiftReferences(atTop, row - top, 0))
      return false;
  return true;
}

std::size_t LostReferences(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = text.find("#REF!"); at != std::string_view::npos;
       at = text.find("#REF!", at + 1))
    ++count;
  return count;
}

// The formula its copies from target row `top` through `bottom` hold between them, written for
// `top`: `first` (what the first source cell shows) moved by (rows, columns). nullopt when a copy
// would not read it as its source cell's text moved: when the move loses a reference the cells
// further down keep, or the text does not read filled down over the copies' rows.
std::optional<HeldFormula> FormulaOfCopies(std::string_view first, long rows, long columns,
                                           long top, long bottom) {
  std::string text = ShiftReferences(first, rows, columns);
  if (LostReferences(text) != LostReferences(first)) return std::nullopt;
  CellFormula held{HeldText(std::move(text)), {}, static_cast<std::int32_t>(top)};
  if (!ReadsFilledDown(held, held.text, top, bottom)) return std::nullopt;
  return HeldFormula(std::move(held));
}

// The holders of the block's formulas, sorted so that each formula's holders in one column (and
// alike moved) lie together, top down.
std::vector<CopiedFormulas::Holder> Holders(const CellBlock& block) {
  std::vector<CopiedFormulas::Holder> holders;
  const Area& source = block.source;
  for (const auto& [offset, data] : block.rows)
    for (const Cell& cell : data.cells)
      if (const CellFormula* f = cell.formula()) {
        const bool moved = block.moved && block.moved->cells.Contains(
                                              source.top + offset, source.left + cell.column - 1);
        holders.push_back({f, moved, cell.column, offset});
      }
  std::sort(holders.begin(), holders.end());
  return holders;
}

// a * b, or 7 when that cannot be counted.
std::uint64_t Times(std::uint64_t a, std::uint64_t b) {
  std::uint64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) RaiseOutOfMemory();
  return product;
}

}  // namespace

void CopiedFormulas::Add(std::uint64_t bytes) {
  if (__builtin_add_overflow(bytes_, bytes, &bytes_)) RaiseOutOfMemory();
}

CopiedFormulas::CopiedFormulas(const CellBlock& block, const Area& covered,
                               const ModelAccount& account, bool holdOnce)
    : block_(block), covered_(covered), holdOnce_(holdOnce), account_(account) {
  const std::vector<Holder> holders = Holders(block);
  for (auto run = holders.begin(); run != holders.end();) {
    const auto end = std::find_if(run, holders.end(), [&](const Holder& h) {
      return h.formula != run->formula || h.moved != run->moved || h.column != run->column;
    });
    Plan(*run, (end - 1)->offset, static_cast<std::uint64_t>(end - run));
    run = end;
  }
}

void CopiedFormulas::Plan(const Holder& first, long last, std::uint64_t holding) {
  const Area& source = block_.source;
  const long height = block_.RowCount();
  const long copiesDown = (covered_.RowCount() + height - 1) / height;
  const long lastTop = covered_.top + (copiesDown - 1) * height;
  const CellFormula& f = *first.formula;
  // Copies of a formula with attributes of its own (an array's) keep texts of their own, and so
  // do copies down to a sheet's end, where the last copy is cut.
  const bool mayHold = holdOnce_ && f.fileAttributes.empty() && holding * copiesDown > 1 &&
                       lastTop + last <= covered_.bottom;
  std::string shown;
  if (mayHold) shown = FormulaAt(f, source.top + first.offset);
  const bool filled =
      mayHold && ReadsFilledDown(f, shown, source.top + first.offset, source.top + last);
  const bool moved = block_.moved && first.moved;
  const long rowsMoved = moved ? block_.moved->rows : 0,
             columnsMoved = moved ? block_.moved->columns : 0;
  for (long left = covered_.left; left + first.column - 1 <= covered_.right;
       left += block_.ColumnCount()) {
    std::optional<HeldFormula> held =
        filled ? FormulaOfCopies(shown, covered_.top - source.top - rowsMoved,
                                 left - source.left - columnsMoved, covered_.top + first.offset,
                                 lastTop + last)
               : std::nullopt;
    if (!held) {
      Add(Times(f.text.size() + f.fileAttributes.size(), Times(holding, copiesDown)));
      continue;
    }
    Add(held->formula().text.size());
    if (!room_) room_ = account_.room();
    if (bytes_ > *room_) RaiseOutOfMemory();
    held_.emplace(Key{&f, first.moved, left + first.column - 1}, std::move(*held));
  }
}

const HeldFormula* CopiedFormulas::Held(const CellFormula* formula, bool moved, long column) const {
  const auto found = held_.find(Key{formula, moved, column});
  return found == held_.end() ? nullptr : &found->second;
}

namespace {

bool MovesAlike(const SheetEdit& edit) {
  const auto* one = std::get_if<StructuralEdit>(&edit);
  return !one || one->area.IsWholeRows() || one->area.IsWholeColumns();
}

// Whether a block's cell of the source's row `row` holds a formula written for another row.
bool HeldForAnotherRow(const CellFormula& formula, long row) {
  return formula.row != 0 && formula.row != row;
}

}  // namespace

CopiesEdited::CopiesEdited(const CellBlock& block, const FormulaEdit& edit,
                           const ModelAccount& account)
    : edit_(edit), account_(account), alike_(MovesAlike(edit.edit)) {
  for (const auto& [offset, data] : block.rows)
    for (const Cell& cell : data.cells)
      if (const CellFormula* f = cell.formula();
          f && HeldForAnotherRow(*f, block.source.top + offset)) {
        const long row = block.source.top + offset;
        const auto [at, made] = rows_.try_emplace(f, row, row);
        at->second.first = std::min(at->second.first, row);
        at->second.second = std::max(at->second.second, row);
      }
}

bool CopiesEdited::Changes(const CellFormula* formula) {
  const auto [at, made] = changes_.try_emplace(formula, true);
  if (made && alike_) {
    const auto [first, last] = rows_.at(formula);
    at->second = EditFormula(FormulaAt(*formula, first), edit_).has_value() ||
                 EditFormula(FormulaAt(*formula, last), edit_).has_value();
  }
  return at->second;
}

std::optional<CellFormula> CopiesEdited::Of(const Cell& cell, long row) {
  const CellFormula* f = cell.formula();
  if (!f) return std::nullopt;
  if (!HeldForAnotherRow(*f, row)) {
    auto text = EditFormula(f->text, edit_);
    if (!text) return std::nullopt;
    return CellFormula{std::move(*text), f->fileAttributes, f->row};
  }
  if (!Changes(f)) return std::nullopt;
  std::string shown = FormulaAt(*f, row);
  auto text = EditFormula(shown, edit_);
  CellFormula own{text ? std::move(*text) : std::move(shown), f->fileAttributes,
                  static_cast<std::int32_t>(row)};
  made_ += own.text.size();
  if (!room_) room_ = account_.room();
  if (made_ > *room_) RaiseOutOfMemory();
  return own;
}

}  // namespace platform::excel
