#include "platform/excel/FormulaFill.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/excel/FormulaText.h"

namespace platform::excel {
namespace {

// The column's cells each given the text filled down to it, as its own.
void FillOwnTexts(SheetModel& sheet, const Area& area, long column, std::string_view text) {
  SheetModel::RowCursor cursor = sheet.NoRow();
  for (long row = area.top; row <= area.bottom; ++row) {
    Cell& cell = sheet.GetOrCreateCell(row, column, cursor);
    cell.SetConstant(CellValue());
    cell.SetFormula(
        CellFormula{ShiftReferences(text, row - area.top, 0), {}, static_cast<std::int32_t>(row)});
  }
}

// The formula of the cell above the column's cells, when they read as it moved down to them, each
// as the cell above moved one row (as a spreadsheet groups cells written one by one).
std::optional<HeldFormula> FormulaAbove(const SheetModel& sheet, const Area& area, long column,
                                        std::string_view text) {
  const Cell* above = area.top > 1 ? sheet.FindCell(area.top - 1, column) : nullptr;
  std::optional<HeldFormula> held = above ? HeldFormula::Of(*above) : std::nullopt;
  if (!held) return std::nullopt;
  const CellFormula& formula = held->formula();
  if (!ReadsAsMovedDown(formula, FormulaAt(formula, area.top - 1), area.top, text) ||
      (area.bottom > area.top &&
       FormulaAt(formula, area.bottom) != ShiftReferences(text, area.bottom - area.top, 0)))
    return std::nullopt;
  return held;
}

// Whether the cells from `top` through `bottom` read `text` alike as a text written for another
// row (MoveRows) and filled down. A single cell is held as the cells below it would read it,
// unless its formula is plain (PlainRows.h), which no edit visits.
bool ReadsMovedAsFilled(std::string_view text, long top, long bottom) {
  if (bottom == top && !PlainFormulaReach(text, top)) bottom = top < kMaxRows ? top + 1 : top;
  return ReadsAsFilled(text, top, bottom);
}

// The column's cells given one formula between them, written for its first row, or the formula of
// the cell above when they read as it moved down (FormulaAbove). A formula that reads otherwise
// as a text written for another row is held as one filled down (CellFormula::filled). A new
// formula that is not plain makes a run of the marks when `runs` (PlainRows.h).
void FillHeldText(SheetModel& sheet, const Area& area, long column, std::string text, bool runs) {
  const bool filled = !ReadsMovedAsFilled(text, area.top, area.bottom);
  const std::optional<PlainReach> plain = filled ? std::nullopt : PlainFormulaReach(text, area.top);
  std::optional<HeldFormula> above = FormulaAbove(sheet, area, column, text);
  const bool run = runs && !plain && !above && area.bottom > area.top;
  const HeldFormula& formula =
      above ? *above
            : above.emplace(CellFormula{
                  HeldText(std::move(text)), {}, static_cast<std::int32_t>(area.top), filled});
  SheetModel::RowCursor cursor = sheet.NoRow();
  for (long row = area.top; row <= area.bottom; ++row) {
    Cell& cell = plain ? sheet.PlainFormulaCell(row, column, cursor, plain->StandingIn(column))
                 : run ? sheet.RunCell(row, column, cursor)
                       : sheet.GetOrCreateCell(row, column, cursor);
    cell.SetConstant(CellValue());
    cell.SetFormula(formula);
    // A cell with a comment holds a formula of its own.
    if (run && !cell.Holds(formula)) sheet.plainRows().Forget(row);
  }
  if (run) sheet.plainRows().AddRun(std::move(*above), column, area.top, area.bottom);
}

}  // namespace

void FillFormula(SheetModel& sheet, const Area& area, std::string_view formula,
                 const Shortcuts& shortcuts) {
  for (long column = area.left; column <= area.right; ++column) {
    std::string text = ShiftReferences(formula, 0, column - area.left);
    if (shortcuts.filledColumnsHeldOnce && WrittenAsMoved(text))
      FillHeldText(sheet, area, column, std::move(text), shortcuts.groupsFollowOnce);
    else
      FillOwnTexts(sheet, area, column, text);
  }
}

}  // namespace platform::excel
