#include "platform/excel/FormulaFill.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/excel/FormulaText.h"

namespace platform::excel {
namespace {

// Whether each cell from `top` through `bottom` reads `text`, written for `top`, as the text
// filled down to it. The two texts differ in a fixed row or another sheet's row at once, and in a
// reference run off the sheet only further down: the second and the last row tell.
bool ReadsAsFilled(std::string_view text, long top, long bottom) {
  for (const long row : {top + 1, bottom})
    if (row > top && row <= bottom && MoveRows(text, row - top) != ShiftReferences(text, row - top, 0))
      return false;
  return true;
}

// The column's cells each given the text filled down to it, as its own.
void FillOwnTexts(SheetModel& sheet, const Area& area, long column, std::string_view text) {
  SheetModel::RowCursor cursor = sheet.NoRow();
  for (long row = area.top; row <= area.bottom; ++row) {
    Cell& cell = sheet.GetOrCreateCell(row, column, cursor);
    cell.SetConstant(CellValue());
    cell.SetFormula(CellFormula{ShiftReferences(text, row - area.top, 0), {},
                                static_cast<std::int32_t>(row)});
  }
}

// The column's cells given one formula between them, written for its first row.
void FillHeldText(SheetModel& sheet, const Area& area, long column, std::string text) {
  const std::optional<PlainReach> plain = PlainFormulaReach(text, area.top);
  const HeldFormula formula(
      CellFormula{HeldText(std::move(text)), {}, static_cast<std::int32_t>(area.top)});
  SheetModel::RowCursor cursor = sheet.NoRow();
  for (long row = area.top; row <= area.bottom; ++row) {
    Cell& cell = plain ? sheet.PlainFormulaCell(row, column, cursor,
                                                {plain->named,
                                                 std::max<std::int32_t>(
                                                     plain->held, static_cast<std::int32_t>(column)),
                                                 plain->wholeColumns})
                       : sheet.GetOrCreateCell(row, column, cursor);
    cell.SetConstant(CellValue());
    cell.SetFormula(formula);
  }
}

}  // namespace

void FillFormula(SheetModel& sheet, const Area& area, std::string_view formula) {
  for (long column = area.left; column <= area.right; ++column) {
    std::string text = ShiftReferences(formula, 0, column - area.left);
    if (ReadsAsFilled(text, area.top, area.bottom))
      FillHeldText(sheet, area, column, std::move(text));
    else
      FillOwnTexts(sheet, area, column, text);
  }
}

}  // namespace platform::excel
