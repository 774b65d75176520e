// A cell of a sheet and the row that holds it, as the sheet model keeps them: only cells that hold
// a value, a format, a comment or a validation exist, and a row keeps them sorted by column. The
// members are laid out so that a sheet of many records takes little more than its values.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/excel/CellStyle.h"
#include "platform/excel/CellValue.h"
#include "platform/excel/Constants.h"
#include "platform/excel/HeldText.h"

namespace platform::excel {

// A cell's formula as the file wrote it: its text without "=", and the attributes of its element
// (a shared or array formula's kind, range and group). A cell of a shared formula other than the
// group's first has no text of its own. Formulas are not calculated here.
//
// The text is written for the cell of row `row`: when whole rows inserted or deleted above them
// moved the cell and every place its text names alike, the workbook leaves the text as it was,
// and the formula the cell shows is the text with its references moved as far as the cell moved
// (FormulaText.h, FormulaAt). So an edit costs nothing for the formulas that move with what they
// name, as Excel keeps a formula relative to its cell. Row 0: written for whichever row holds it.
//
// The texts are held once for the cells that share them (HeldText.h): a column filled down holds
// one text written for its first row, and each cell shows it moved to its own row.
//
// A text `filled` down is read as a fill reads it instead: only its relative rows move to the
// cell's row, and its fixed rows and other sheets' rows stay. So a column filled with a formula
// naming a fixed cell, a fixed range, another row or another sheet holds one text all the same,
// as a spreadsheet holds one formula for such a group, and an edit follows it once for the cells
// it moves alike (FormulaFollowing.h).
struct CellFormula {
  HeldText text;
  HeldText fileAttributes;
  std::int32_t row = 0;
  bool filled = false;
  bool operator==(const CellFormula&) const = default;
};

static_assert(sizeof(CellFormula) == 24);

// A formula and the count of the cells that hold it. `gathered`: every cell holding it stands in
// one run a sheet's marks know (PlainRows.h), and nothing else holds it but the marks; any new
// holder, and a cell of the run given another formula in place, clears it.
struct FormulaNode {
  CellFormula formula;
  std::atomic<std::uint32_t> uses{1};
  std::atomic<bool> gathered{false};
};

static_assert(sizeof(FormulaNode) == 32);

struct Cell;

// A formula held once for every cell given it, as a column filled down holds it: each cell refers
// to it, and a cell whose formula changes gets one of its own first (Cell::OwnFormula).
class HeldFormula {
 public:
  explicit HeldFormula(CellFormula formula) : node_(new FormulaNode{std::move(formula)}) {}
  // The formula `cell` holds with other cells or alone (no comment, validation or attributes of
  // its own beside it), for more cells to join; nullopt when it holds none so.
  static std::optional<HeldFormula> Of(const Cell& cell);
  HeldFormula(HeldFormula&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}
  HeldFormula(const HeldFormula&) = delete;
  HeldFormula& operator=(const HeldFormula&) = delete;
  HeldFormula& operator=(HeldFormula&& other) noexcept {
    std::swap(node_, other.node_);
    return *this;
  }
  ~HeldFormula();

  const CellFormula& formula() const { return node_->formula; }
  // One more hold of the formula, given to no cell: a gathered formula stays gathered.
  HeldFormula Share() const noexcept {
    node_->uses.fetch_add(1, std::memory_order_relaxed);
    return HeldFormula(node_);
  }
  // How many hold it: cells, and held formulas such as this one.
  std::uint32_t uses() const { return node_->uses.load(std::memory_order_acquire); }

  // Whether its cells are gathered in a run of a sheet's marks (FormulaNode); only the marks,
  // which hold it, set it.
  bool gathered() const { return node_->gathered.load(std::memory_order_relaxed); }
  void SetGathered(bool gathered) { node_->gathered.store(gathered, std::memory_order_relaxed); }
  // Gives every holder `formula` in its place: the cells of a run all read alike once an edit
  // has moved them.
  void Replace(CellFormula formula) { node_->formula = std::move(formula); }

 private:
  friend struct Cell;
  explicit HeldFormula(FormulaNode* node) noexcept : node_(node) {}
  FormulaNode* node_;
};

struct CellComment {
  std::string text;
  double width = 96;  // points, the size of the comment's shape
  double height = 55.5;
  bool visible = false;
  std::string author;
  // As the file wrote them, while the comment is as read: the rich text (the content of its
  // text element) and the shape of the note (box colours, position, size).
  std::string fileText;
  std::string fileShape;

  // A text set through the object model is plain.
  void SetText(std::string value) {
    text = std::move(value);
    fileText.clear();
  }
};

struct CellValidation {
  long type = xlValidateInputOnly;
  long alertStyle = xlValidAlertStop;
  long op = xlBetween;
  std::string formula1, formula2;
  bool ignoreBlank = true;
  bool inCellDropdown = true;
  std::string inputTitle, inputMessage, errorTitle, errorMessage;
  bool showInput = true;
  bool showError = true;
  bool operator==(const CellValidation&) const = default;
};

// What few cells carry besides value, format and formula. A cell with a formula and nothing else
// holds the formula alone (Cell below).
struct CellExtras {
  std::optional<CellComment> comment;
  std::optional<CellValidation> validation;
  std::optional<CellFormula> formula;
  // The cell's text is an error value (#DIV/0! ...), as a formula gives.
  bool error = false;
  // The cell's other attributes as the file wrote them (a picture placed in the cell, a dynamic
  // array's metadata, phonetic hints shown): they describe the value, so they go when it is set.
  std::string fileAttributes;

  bool Empty() const {
    return !comment && !validation && !formula && !error && fileAttributes.empty();
  }
};

// Column and format side by side, so that a cell takes 32 bytes: a large sheet is mostly cells. A
// cell with a formula and nothing else besides refers to the formula alone, which the cells of a
// column filled down (and a cell and its copies) hold once between them; a cell with a comment, a
// validation, an error value or attributes of its own holds them all (CellExtras).
struct Cell {
  std::int32_t column = 0;
  StyleId style = 0;
  CellValue value;

  Cell() = default;
  Cell(long column, StyleId style) : column(static_cast<std::int32_t>(column)), style(style) {}
  Cell(const Cell& other);
  Cell& operator=(const Cell& other);
  Cell(Cell&& other) noexcept
      : column(other.column),
        style(other.style),
        value(std::move(other.value)),
        extras_(std::exchange(other.extras_, 0)) {}
  Cell& operator=(Cell&& other) noexcept;
  ~Cell() { Release(); }

  bool HasValue() const { return !value.IsEmpty(); }
  // A value, a comment or a validation: what may not silently fall off the sheet.
  bool HasContent() const;
  // A formula, a comment, a validation, an error value or attributes of its own.
  bool HasExtras() const { return extras_ != 0; }
  const CellComment* comment() const;
  const CellValidation* validation() const;
  CellValidation* validation();
  const CellFormula* formula() const;
  // The cell's formula to change, held for this cell alone from now on; nullptr when it has none.
  CellFormula* OwnFormula();
  // Whether no other cell refers to the cell's formula (its texts may still be held by others).
  bool FormulaAlone() const noexcept {
    const FormulaNode* lean = Lean();
    return !lean || lean->uses.load(std::memory_order_acquire) == 1;
  }
  // The cell's formula to change in place when the cell alone holds it; nullptr when it has none
  // or holds it with other cells (OwnFormula then gives it one of its own).
  CellFormula* SoleFormula() noexcept;
  // The cell's text is an error value (#DIV/0! ...), as a formula gives.
  bool error() const;
  // The cell's other attributes as the file wrote them (see CellExtras).
  std::string_view fileAttributes() const;
  // How many hold the cell's formula, the cell among them; 0 when it holds its formula with its
  // comment, validation or attributes, or none.
  std::uint32_t FormulaHolders() const noexcept {
    const FormulaNode* lean = Lean();
    return lean ? lean->uses.load(std::memory_order_acquire) : 0;
  }
  // Whether the cell holds this formula with the other cells given it.
  bool Holds(const HeldFormula& formula) const noexcept { return Lean() == formula.node_; }
  // Whether the cell holds a formula gathered in a run of its sheet's marks (PlainRows.h).
  bool InRun() const noexcept {
    const FormulaNode* lean = Lean();
    return lean && lean->gathered.load(std::memory_order_relaxed);
  }
  // Gives the cell this formula; its value, comment and validation stay.
  void SetFormula(CellFormula formula);
  // The same, the formula held once with the other cells given it.
  void SetFormula(const HeldFormula& formula);
  // A value set on the cell: its formula goes, and the value is no longer an error value.
  void SetConstant(CellValue constant);
  // All the cell carries besides value and format, to change: a cell that held its formula alone
  // holds it here from now on.
  CellExtras& Extras();
  // Drops what holds nothing, and holds a formula alone when nothing else is left.
  void TidyExtras();

 private:
  friend class HeldFormula;
  // A FormulaNode, or a CellExtras with the lowest bit set; 0 for none.
  static constexpr std::uintptr_t kFull = 1;
  FormulaNode* Lean() const {
    return extras_ & kFull ? nullptr : reinterpret_cast<FormulaNode*>(extras_);
  }
  void Refer(FormulaNode* node) noexcept {
    node->uses.fetch_add(1, std::memory_order_relaxed);
    Scatter(node);
    extras_ = reinterpret_cast<std::uintptr_t>(node);
  }
  // A holder joins the node, or one of its cells is given another formula in place: its cells are
  // no longer known to stand in one run.
  static void Scatter(FormulaNode* node) noexcept {
    if (node->gathered.load(std::memory_order_relaxed))
      node->gathered.store(false, std::memory_order_relaxed);
  }
  CellExtras* Full() const {
    return extras_ & kFull ? reinterpret_cast<CellExtras*>(extras_ & ~kFull) : nullptr;
  }
  void Release() noexcept;

  std::uintptr_t extras_ = 0;
};

static_assert(sizeof(Cell) == 32);

// An edit asks every cell it visits for these: they cost no call.
inline const CellFormula* Cell::formula() const {
  if (const CellExtras* full = Full()) return full->formula ? &*full->formula : nullptr;
  const FormulaNode* lean = Lean();
  return lean ? &lean->formula : nullptr;
}

inline CellFormula* Cell::SoleFormula() noexcept {
  if (CellExtras* full = Full()) return full->formula ? &*full->formula : nullptr;
  FormulaNode* lean = Lean();
  return lean && lean->uses.load(std::memory_order_acquire) == 1 ? &lean->formula : nullptr;
}

inline const CellValidation* Cell::validation() const {
  const CellExtras* full = Full();
  return full && full->validation ? &*full->validation : nullptr;
}

inline CellValidation* Cell::validation() {
  return const_cast<CellValidation*>(std::as_const(*this).validation());
}

// The first of a row's cells (sorted by column) in `column` or right of it.
template <typename Cells>
auto LowerBound(Cells& cells, long column) {
  return std::lower_bound(cells.begin(), cells.end(), column,
                          [](const Cell& c, long col) { return c.column < col; });
}

// A sheet of many records is a row each: the members are laid out so that a row takes 64 bytes.
struct RowData {
  StyleId style = 0;  // the whole row's format (0: none of its own)
  // The height is the row's own (the file's custom height): it stays when the row's content
  // would make it taller or shorter.
  bool customHeight = true;
  // Listed by a file whose rows are hidden unless listed (zeroHeight): the row is shown (unless
  // its attributes hide it), which is what the file says of it even when it holds nothing else.
  bool listed = false;
  std::optional<double> height;
  // The row's other attributes as the file wrote them (hidden, outline level ...), shared by the
  // row's copies; none for most rows.
  std::shared_ptr<const std::string> fileAttributes;
  std::vector<Cell> cells;  // sorted by column

  Cell* Find(long column);
  const Cell* Find(long column) const;
  Cell& GetOrCreate(long column, StyleId initialStyle);
  // Room for a cell in every column from left to right, so that creating them moves no cells.
  void ReserveColumns(long left, long right);
  bool Empty() const {
    return style == 0 && !height && cells.empty() && !fileAttributes && !listed;
  }
};

static_assert(sizeof(RowData) == 64);

}  // namespace platform::excel
