/*
 * Backs the Validation object with validation data held on each cell of the range's sheet. Add
 * writes it to every address of the range, getters read it from the first area's top-left cell,
 * and setters change it only in cells that already hold one. Each change ends by touching the
 * workbook's model, and refusals raise through RaiseExcel.
 */
#include "platform/excel/Validation.h"

#include "platform/automation/AutomationError.h"
#include "platform/excel/FormulaText.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"

namespace platform::excel {
namespace {

[[noreturn]] void RaiseExcel() {
  automation::Raise(kExcelError, "Excel", "Application-defined or object-defined error");
}

// Each cell of the range that exists, with its coordinates, to look at or to take validations
// from (which leaves the rows' marks holding).
template <class F>
void ForEachCell(const Range& range, F&& f) {
  // Only rows and cells that already exist are visited, in row order; the walk itself makes no
  // cells.
  auto& rows = range.sheet().RowsInPlace();
  for (const Area& a : range.reference().areas)
    for (auto it = rows.lower_bound(a.top); it != rows.end() && it->first <= a.bottom; ++it)
      for (Cell& cell : it->second.cells)
        if (cell.column >= a.left && cell.column <= a.right) f(it->first, cell);
}

}  // namespace

void Validation::Add(long type, long alertStyle, long op, std::string_view formula1,
                     std::string_view formula2) {
  // Both checks run before any cell is made, so a refused Add leaves the sheet as it was.
  if (!IsHoldableFormula(formula1) || !IsHoldableFormula(formula2)) RaiseExcel();
  ForEachCell(*range_, [](long, Cell& cell) {
    if (cell.validation()) RaiseExcel();
  });
  CellValidation validation;
  validation.type = type;
  validation.alertStyle = alertStyle;
  validation.op = op;
  validation.formula1 = std::string(formula1);
  validation.formula2 = std::string(formula2);
  SheetModel& sheet = range_->sheet();
  // Unlike the check, this loop visits every address of every area, creating cells that did not
  // exist, each given the same validation.
  for (const Area& a : range_->reference().areas)
    for (long r = a.top; r <= a.bottom; ++r)
      for (long c = a.left; c <= a.right; ++c)
        sheet.GetOrCreateCell(r, c).Extras().validation = validation;
  range_->workbook().model().Touch();
}

void Validation::Delete() {
  // Addresses are gathered and tidied only after the walk, since tidying a cell could change the
  // row being walked; every existing cell in the range is tidied, with validation or not.
  std::vector<std::pair<long, long>> touched;
  ForEachCell(*range_, [&](long row, Cell& cell) {
    if (cell.validation()) cell.Extras().validation.reset();
    touched.emplace_back(row, cell.column);
  });
  for (auto [r, c] : touched) range_->sheet().TidyCell(r, c);
  range_->workbook().model().Touch();
}

const CellValidation& Validation::First() const {
  // Only the first area's top-left cell is read, so a range whose other cells differ reports that
  // cell's values; a missing cell or one without validation raises.
  const Area& a = range_->reference().areas.front();
  const Cell* cell = range_->sheet().FindCell(a.top, a.left);
  if (!cell || !cell->validation()) RaiseExcel();
  return *cell->validation();
}

template <class F>
void Validation::Change(F&& change) {
  // Called for its check alone: it raises when the top-left cell has no validation, before any
  // cell changes.
  First();
  ForEachCell(*range_, [&](long, Cell& cell) {
    // Cells without validation are skipped, so a setter never adds one.
    if (CellValidation* v = cell.validation()) change(*v);
  });
  range_->workbook().model().Touch();
}

long Validation::Type() const {
  return First().type;
}
long Validation::AlertStyle() const {
  return First().alertStyle;
}
long Validation::Operator() const {
  return First().op;
}
std::string Validation::Formula1() const {
  return First().formula1;
}
std::string Validation::Formula2() const {
  return First().formula2;
}
bool Validation::IgnoreBlank() const {
  return First().ignoreBlank;
}
// Each setter passes its change to Change, which applies it to every validated cell of the range.
void Validation::SetIgnoreBlank(bool on) {
  Change([&](CellValidation& v) { v.ignoreBlank = on; });
}
bool Validation::InCellDropdown() const {
  return First().inCellDropdown;
}
void Validation::SetInCellDropdown(bool on) {
  Change([&](CellValidation& v) { v.inCellDropdown = on; });
}
std::string Validation::InputTitle() const {
  return First().inputTitle;
}
void Validation::SetInputTitle(std::string_view text) {
  Change([&](CellValidation& v) { v.inputTitle = std::string(text); });
}
std::string Validation::InputMessage() const {
  return First().inputMessage;
}
void Validation::SetInputMessage(std::string_view text) {
  Change([&](CellValidation& v) { v.inputMessage = std::string(text); });
}
std::string Validation::ErrorTitle() const {
  return First().errorTitle;
}
void Validation::SetErrorTitle(std::string_view text) {
  Change([&](CellValidation& v) { v.errorTitle = std::string(text); });
}
std::string Validation::ErrorMessage() const {
  return First().errorMessage;
}
void Validation::SetErrorMessage(std::string_view text) {
  Change([&](CellValidation& v) { v.errorMessage = std::string(text); });
}
bool Validation::ShowInput() const {
  return First().showInput;
}
void Validation::SetShowInput(bool on) {
  Change([&](CellValidation& v) { v.showInput = on; });
}
bool Validation::ShowError() const {
  return First().showError;
}
void Validation::SetShowError(bool on) {
  Change([&](CellValidation& v) { v.showError = on; });
}

}  // namespace platform::excel
