#include "platform/ooxml/excel/SharedFormulasAsRead.h"

#include <utility>

#include "platform/excel/FormulaText.h"

namespace platform::ooxml::excel {

using namespace platform::excel;

namespace {

// Wider groups are kept as written: held, they would hold a text for each column.
constexpr long kMaxHeldColumns = 16;

}  // namespace

std::optional<SharedFormulasAsRead::Held> SharedFormulasAsRead::Take(CellFormula& formula,
                                                                     std::string_view others,
                                                                     long row, long column) {
  const std::string index(FileAttribute(formula.fileAttributes, "si"));
  auto found = groups_.find(index);
  if (!formula.text.empty()) {
    if (found == groups_.end()) {
      found = groups_.emplace(index, Begin(formula, others, row, column)).first;
      if (found->second.held) return Join(found->second, column);
      keptGroups_.Note(index, row, column);
      return Keep();
    }
    // Another cell with the group's index and a text of its own shows that text.
    if (!found->second.held) return Keep();
    formula.fileAttributes = HeldText(others);
    return std::nullopt;
  }
  if (found == groups_.end()) {
    early_.insert(index);
    return Keep();
  }
  Group& group = found->second;
  if (!group.held) return Keep();
  if (others.empty() && group.range.Contains(row, column)) return Join(group, column);
  formula.text = ShiftReferences(group.text, row - group.row, column - group.column);
  formula.fileAttributes = HeldText(others);
  return std::nullopt;
}

SharedFormulasAsRead::Group SharedFormulasAsRead::Begin(const CellFormula& formula,
                                                        std::string_view others, long row,
                                                        long column) const {
  Group group{row, column, {}, Area::Cell(row, column)};
  const std::string_view ref = FileAttribute(formula.fileAttributes, "ref");
  const auto areas = ParseAreas(ref);
  if (!holdGroups_ || !others.empty() ||
      early_.contains(FileAttribute(formula.fileAttributes, "si")) || !areas || areas->size() != 1)
    return group;
  const Area& range = areas->front();
  // The group's first cell is the top left of its range, as the format has it. A group along one
  // row is held as written: held a formula a column, it would hold as many texts as cells.
  if (range.top != row || range.left != column || range.ColumnCount() > kMaxHeldColumns ||
      range.RowCount() < 2 || !WrittenAsMoved(formula.text))
    return group;
  // Each cell reads the group's text moved to it as a fill moves it, whatever the text names.
  group.filled = !ReadsAsFilled(formula.text, row, range.bottom);
  group.text = formula.text;  // held with the first column's cells
  group.range = range;
  group.held = true;
  group.columns.resize(range.ColumnCount());
  return group;
}

std::optional<SharedFormulasAsRead::Held> SharedFormulasAsRead::Join(Group& group, long column) {
  Column& held = group.columns[column - group.range.left];
  std::size_t newText = 0;
  if (!held.formula) {
    HeldText text = column == group.column
                        ? group.text
                        : HeldText(ShiftReferences(group.text, 0, column - group.column));
    if (!group.filled) held.plain = PlainFormulaReach(text, group.row);
    newText = text.size();
    held.formula.emplace(
        CellFormula{std::move(text), {}, static_cast<std::int32_t>(group.row), group.filled});
  }
  return Held{&*held.formula, held.plain, newText};
}

}  // namespace platform::ooxml::excel
