#include "platform/excel/Cell.h"

namespace platform::excel {

Cell::Cell(const Cell& other)
    : column(other.column),
      style(other.style),
      value(other.value),
      extras(other.extras ? std::make_unique<CellExtras>(*other.extras) : nullptr) {}

Cell& Cell::operator=(const Cell& other) {
  if (this != &other) {
    Cell copy(other);
    *this = std::move(copy);
  }
  return *this;
}

bool Cell::HasContent() const {
  return HasValue() || (extras && (extras->comment || extras->validation || extras->formula));
}

const CellFormula* Cell::formula() const {
  return extras && extras->formula ? &*extras->formula : nullptr;
}

void Cell::SetConstant(CellValue constant) {
  value = std::move(constant);
  if (extras) {
    extras->formula.reset();
    extras->error = false;
    extras->fileAttributes.clear();
    TidyExtras();
  }
}

const CellComment* Cell::comment() const {
  return extras && extras->comment ? &*extras->comment : nullptr;
}

const CellValidation* Cell::validation() const {
  return extras && extras->validation ? &*extras->validation : nullptr;
}

CellExtras& Cell::Extras() {
  if (!extras) extras = std::make_unique<CellExtras>();
  return *extras;
}

void Cell::TidyExtras() {
  if (extras && extras->Empty()) extras.reset();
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
  const auto missing = static_cast<std::size_t>(right - left + 1 - (last - first));
  if (cells.capacity() < cells.size() + missing) cells.reserve(cells.size() + missing);
}

}  // namespace platform::excel
