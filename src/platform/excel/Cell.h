// A cell of a sheet and the row that holds it, as the sheet model keeps them: only cells that hold
// a value, a format, a comment or a validation exist, and a row keeps them sorted by column. The
// members are laid out so that a sheet of many records takes little more than its values.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/excel/CellStyle.h"
#include "platform/excel/CellValue.h"
#include "platform/excel/Constants.h"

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
struct CellFormula {
  std::string text;
  std::string fileAttributes;
  std::int32_t row = 0;
  bool operator==(const CellFormula&) const = default;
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

// What few cells carry besides value and format.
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

// Column and format side by side, so that a cell takes 32 bytes: a large sheet is mostly cells.
struct Cell {
  std::int32_t column = 0;
  StyleId style = 0;
  CellValue value;
  std::unique_ptr<CellExtras> extras;

  Cell() = default;
  Cell(long column, StyleId style) : column(static_cast<std::int32_t>(column)), style(style) {}
  Cell(const Cell& other);
  Cell& operator=(const Cell& other);
  Cell(Cell&&) noexcept = default;
  Cell& operator=(Cell&&) noexcept = default;

  bool HasValue() const { return !value.IsEmpty(); }
  // A value, a comment or a validation: what may not silently fall off the sheet.
  bool HasContent() const;
  const CellComment* comment() const;
  const CellValidation* validation() const;
  const CellFormula* formula() const;
  // A value set on the cell: its formula goes, and the value is no longer an error value.
  void SetConstant(CellValue constant);
  CellExtras& Extras();
  // Drops the extras when they hold nothing.
  void TidyExtras();
};

static_assert(sizeof(Cell) == 32);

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
