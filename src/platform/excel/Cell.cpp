/*
 * Keeps a cell's extras behind one tagged word: either a FormulaNode counted by its holders, or a
 * CellExtras owned by this cell alone and marked by the low bit. Copies share a node but copy a
 * CellExtras whole. A change to a shared formula first gives the cell a node of its own, and every
 * new holder clears the node's gathered flag through Scatter. Extras and TidyExtras move a cell
 * between the two forms, and RowData finds cells by binary search on column.
 */
#include "platform/excel/Cell.h"

#include <memory>
#include <utility>

namespace platform::excel {

namespace {

// fetch_sub returns the count before the decrement, so 1 means this was the last holder; acq_rel
// makes the other holders' writes visible before the delete. A null node is ignored, so callers
// may pass Lean() as it stands.
void Drop(FormulaNode* node) noexcept {
  if (node && node->uses.fetch_sub(1, std::memory_order_acq_rel) == 1) delete node;
}

}  // namespace

HeldFormula::~HeldFormula() {
  Drop(node_);
}

std::optional<HeldFormula> HeldFormula::Of(const Cell& cell) {
  FormulaNode* lean = cell.Lean();
  if (!lean) return std::nullopt;
  // The returned HeldFormula is one more holder, and a new holder means the cells are no longer
  // known to stand in one run.
  lean->uses.fetch_add(1, std::memory_order_relaxed);
  Cell::Scatter(lean);
  return HeldFormula(lean);
}

Cell::Cell(const Cell& other) : column(other.column), style(other.style), value(other.value) {
  // A node only gains a holder; a CellExtras is copied whole, since only one cell may own it.
  if (FormulaNode* lean = other.Lean())
    Refer(lean);
  else if (const CellExtras* full = other.Full())
    extras_ = reinterpret_cast<std::uintptr_t>(new CellExtras(*full)) | kFull;
}

Cell& Cell::operator=(const Cell& other) {
  if (this != &other) {
    Cell copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Cell& Cell::operator=(Cell&& other) noexcept {
  if (this != &other) {
    Release();
    column = other.column;
    style = other.style;
    value = std::move(other.value);
    extras_ = std::exchange(other.extras_, 0);
  }
  return *this;
}

void Cell::Release() noexcept {
  if (CellExtras* full = Full())
    delete full;
  else
    Drop(Lean());
  extras_ = 0;
}

bool Cell::HasContent() const {
  if (HasValue() || Lean()) return true;
  const CellExtras* full = Full();
  return full && (full->comment || full->validation || full->formula);
}

CellFormula* Cell::OwnFormula() {
  if (CellExtras* full = Full()) return full->formula ? &*full->formula : nullptr;
  FormulaNode* lean = Lean();
  if (!lean) return nullptr;
  Scatter(lean);
  // With other holders, the formula is copied into a fresh node with one use, and Release drops
  // this cell's hold on the shared node, which the others keep unchanged.
  if (lean->uses.load(std::memory_order_acquire) > 1) {
    auto own = std::unique_ptr<FormulaNode>(new FormulaNode{lean->formula});
    Release();
    lean = own.release();
    extras_ = reinterpret_cast<std::uintptr_t>(lean);
  }
  return &lean->formula;
}

bool Cell::error() const {
  const CellExtras* full = Full();
  return full && full->error;
}

std::string_view Cell::fileAttributes() const {
  const CellExtras* full = Full();
  return full ? std::string_view(full->fileAttributes) : std::string_view();
}

void Cell::SetFormula(CellFormula formula) {
  if (CellExtras* full = Full()) {
    full->formula = std::move(formula);
    return;
  }
  FormulaNode* lean = Lean();
  if (lean) Scatter(lean);
  // The sole holder overwrites in place; otherwise the new node is made before Release, so a
  // throwing allocation leaves the cell as it was.
  if (lean && lean->uses.load(std::memory_order_acquire) == 1) {
    lean->formula = std::move(formula);
  } else {
    auto node = std::unique_ptr<FormulaNode>(new FormulaNode{std::move(formula)});
    Release();
    extras_ = reinterpret_cast<std::uintptr_t>(node.release());
  }
}

void Cell::SetFormula(const HeldFormula& formula) {
  if (CellExtras* full = Full()) {
    full->formula = formula.node_->formula;
  } else if (Lean() != formula.node_) {
    Release();
    Refer(formula.node_);
  }
}

void Cell::SetConstant(CellValue constant) {
  value = std::move(constant);
  if (CellExtras* full = Full()) {
    full->formula.reset();
    full->error = false;
    full->fileAttributes.clear();
    TidyExtras();
  } else {
    Release();
  }
}

const CellComment* Cell::comment() const {
  const CellExtras* full = Full();
  return full && full->comment ? &*full->comment : nullptr;
}

CellExtras& Cell::Extras() {
  if (CellExtras* full = Full()) return *full;
  auto made = std::make_unique<CellExtras>();
  // The formula is copied rather than moved, since other cells may still hold the node; Release
  // then drops this cell's hold.
  if (FormulaNode* lean = Lean()) {
    Scatter(lean);
    made->formula = lean->formula;
  }
  Release();
  CellExtras* full = made.release();
  extras_ = reinterpret_cast<std::uintptr_t>(full) | kFull;
  return *full;
}

void Cell::TidyExtras() {
  CellExtras* full = Full();
  if (!full) return;
  if (full->Empty()) return Release();
  // Here the extras are not empty and hold nothing but a formula, so the formula is set and moves
  // into a lean node with one use.
  if (full->comment || full->validation || full->error || !full->fileAttributes.empty()) return;
  auto lean = std::unique_ptr<FormulaNode>(new FormulaNode{std::move(*full->formula)});
  Release();
  extras_ = reinterpret_cast<std::uintptr_t>(lean.release());
}

Cell* RowData::Find(long column) {
  auto it = LowerBound(cells, column);
  return it != cells.end() && it->column == column ? &*it : nullptr;
}

const Cell* RowData::Find(long column) const {
  auto it = LowerBound(cells, column);
  return it != cells.end() && it->column == column ? &*it : nullptr;
}

Cell& RowData::GetOrCreate(long column, StyleId initialStyle) {
  auto it = LowerBound(cells, column);
  if (it != cells.end() && it->column == column) return *it;
  return *cells.insert(it, Cell(column, initialStyle));
}

void RowData::ReserveColumns(long left, long right) {
  const auto first = LowerBound(cells, left);
  const auto last = LowerBound(cells, right + 1);
  // Counts the columns from left to right that have no cell yet: left 3 and right 7 with cells in
  // columns 4 and 6 give 5 - 2 = 3.
  const auto missing = static_cast<std::size_t>(right - left + 1 - (last - first));
  if (cells.capacity() < cells.size() + missing) cells.reserve(cells.size() + missing);
}

}  // namespace platform::excel
