/*
 * Finds and checks the cached places of the first cells that hold each shared group's text. Note
 * keeps the place the reader saw first. Find trusts a cached place only while Holds confirms that
 * the cell there still carries the group's text. Otherwise Walk resets every place and notes the
 * first holder of each group in the sheet's row and column order.
 */
#include "platform/excel/SharedGroupIndex.h"

#include "platform/excel/FormulaText.h"
#include "platform/excel/SheetModel.h"

namespace platform::excel {
namespace {

// The group index of a cell's formula when it holds its group's text; "" for any other.
std::string_view TextHoldersGroup(const CellFormula* formula) {
  if (!formula || formula->text.empty() || !IsFileShared(*formula)) return {};
  return FileAttribute(formula->fileAttributes, "si");
}

}  // namespace

void SharedGroupIndex::Note(std::string_view index, long row, long column) {
  const auto [at, made] = places_.try_emplace(std::string(index), Place{row, column});
  // A place left at row 0 by a walk that found no holder is replaced by the reader's.
  if (!made && at->second.row == 0) at->second = {row, column};
}

bool SharedGroupIndex::Holds(const SheetModel& sheet, const Place& place, std::string_view index) {
  const Cell* cell = sheet.FindCell(place.row, place.column);
  return cell && TextHoldersGroup(cell->formula()) == index;
}

void SharedGroupIndex::Walk(const SheetModel& sheet) const {
  // Each place is cleared first, so that a group the walk does not meet keeps row 0.
  for (auto& [index, place] : places_) place = {};
  for (const auto& [row, data] : sheet.rows())
    for (const Cell& cell : data.cells)
      if (const std::string_view index = TextHoldersGroup(cell.formula()); !index.empty()) {
        Place& place = places_[std::string(index)];
        if (place.row == 0) place = {row, cell.column};
      }
}

std::optional<SharedGroupIndex::Place> SharedGroupIndex::Find(const SheetModel& sheet,
                                                              std::string_view index) const {
  auto found = places_.find(index);
  if (found == places_.end() || (found->second.row != 0 && !Holds(sheet, found->second, index))) {
    Walk(sheet);
    // An index the walk did not find gets an entry at row 0, and later lookups of it return
    // nullopt without walking again.
    found = places_.try_emplace(std::string(index)).first;
  }
  if (found->second.row == 0) return std::nullopt;
  return found->second;
}

}  // namespace platform::excel
