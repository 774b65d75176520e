#include "platform/excel/ValidationEdits.h"

#include <utility>
#include <vector>

namespace platform::excel {
namespace {

// The validation of the cell, when the cell has one and the other cell holds the same.
const CellValidation* Shared(const Cell* cell, const Cell* other) {
  const CellValidation* v = cell ? cell->validation() : nullptr;
  const CellValidation* w = other ? other->validation() : nullptr;
  return v && w && *v == *w ? v : nullptr;
}

// Rows inserted: each column whose cells above and below them share a validation.
void InheritDown(SheetModel& sheet, const Area& area) {
  if (area.top <= 1 || area.bottom >= kMaxRows) return;
  const auto& rows = std::as_const(sheet).rows();
  const auto above = rows.find(area.top - 1);
  const auto below = rows.find(area.bottom + 1);
  if (above == rows.end() || below == rows.end()) return;
  std::vector<std::pair<long, CellValidation>> taken;
  for (const Cell& cell : above->second.cells)
    if (cell.column >= area.left && cell.column <= area.right)
      if (const CellValidation* v = Shared(&cell, below->second.Find(cell.column)))
        taken.emplace_back(cell.column, *v);
  for (long row = area.top; row <= area.bottom; ++row)
    for (const auto& [column, validation] : taken)
      sheet.GetOrCreateCell(row, column).Extras().validation = validation;
}

// Columns inserted: each row whose cells left and right of them share a validation.
void InheritRight(SheetModel& sheet, const Area& area) {
  if (area.left <= 1 || area.right >= kMaxColumns) return;
  if (area.left - 1 > sheet.RightmostColumn()) return;  // no cell left of them
  const auto& rows = std::as_const(sheet).rows();
  for (auto it = rows.lower_bound(area.top); it != rows.end() && it->first <= area.bottom; ++it) {
    const RowData& data = it->second;
    const CellValidation* v = Shared(data.Find(area.left - 1), data.Find(area.right + 1));
    if (!v) continue;
    const CellValidation validation = *v;  // the row's cells move as cells are made
    for (long column = area.left; column <= area.right; ++column)
      sheet.GetOrCreateCell(it->first, column).Extras().validation = validation;
  }
}

}  // namespace

void InheritValidations(SheetModel& sheet, const Area& area, Shift shift) {
  if (shift == Shift::Down)
    InheritDown(sheet, area);
  else if (shift == Shift::Right)
    InheritRight(sheet, area);
}

}  // namespace platform::excel
