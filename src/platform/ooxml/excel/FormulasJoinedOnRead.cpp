/*
 * Joins a cell's own formula, read row by row, to the one held for its column when it reads as the
 * cell above moved down; each column keeps its last row and text, and after a first join a quick
 * pattern of moved row numbers.
 */
#include "platform/ooxml/excel/FormulasJoinedOnRead.h"

#include <string_view>
#include <utility>

#include "platform/excel/FormulaText.h"

namespace platform::ooxml::excel {

using namespace platform::excel;

std::optional<SharedFormulasAsRead::Held> FormulasJoinedOnRead::Take(CellFormula& formula, long row,
                                                                     long column) {
  if (!formula.fileAttributes.empty() || formula.text.empty() ||
      std::string_view(formula.text).find("#REF!") != std::string_view::npos)
    return std::nullopt;
  // Columns count from 1 (A), so the vector grows to `column` entries.
  if (columns_.size() < static_cast<std::size_t>(column)) columns_.resize(column);
  Column& held = columns_[column - 1];
  // Only the row right below the last held cell may join; a gap starts the column anew.
  if (held.formula && held.row == row - 1 && Joins(held, row, formula.text)) {
    held.row = static_cast<std::int32_t>(row);
    held.shown = std::move(formula.text);
    return SharedFormulasAsRead::Held{&*held.formula, held.plain, 0};
  }
  held.row = static_cast<std::int32_t>(row);
  held.shown = formula.text;
  held.plain = PlainFormulaReach(formula.text, row);
  // A text that fixes rows or names other sheets' rows is joined as the cells below read it
  // filled down (CellFormula::filled).
  formula.filled = !held.plain && row < kMaxRows && !ReadsAsFilled(formula.text, row, row + 1);
  // Counted before `formula` is moved into the column.
  const std::size_t newText = formula.text.size();
  held.moved.reset();
  held.formula.reset();
  held.formula.emplace(std::move(formula));
  return SharedFormulasAsRead::Held{&*held.formula, held.plain, newText};
}

bool FormulasJoinedOnRead::Joins(Column& column, long row, std::string_view text) const {
  const CellFormula& above = column.formula->formula();
  const long rows = row - above.row;
  if (column.moved && column.moved->Is(text, rows)) return true;
  if (!ReadsAsMovedDown(above, column.shown, row, text)) return false;
  // Only a one-row join records the pattern, which later cells are tested against first.
  if (rows == 1 && quickRows_) column.moved = RowNumbersMoved::Of(above.text, text);
  return true;
}

}  // namespace platform::ooxml::excel
