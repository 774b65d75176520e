/*
 * Parses and rewrites the places that sheet parts name, so that they follow a structural edit:
 * lists of areas, row or column numbers counted from 0, single areas, a filter's column offsets
 * and a rule's formula. Each edit goes through AdjustArea, whose false result means the area's
 * cells all went. FollowFilterColumns reads each colId with LineNumber against the filter's old
 * width. EditRuleFormula uses ParseAreaList and the local CellBefore to move a formula to a new
 * anchor cell when its old one was deleted.
 */
#include "platform/ooxml/excel/PlaceEdits.h"

#include <charconv>

#include "platform/excel/FormulaText.h"
#include "platform/ooxml/Xml.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

// The cell `after` (a place after the deletion `edit`) was before it.
Area CellBefore(const Area& after, const StructuralEdit& edit) {
  // Only a cell below or to the right of the deleted block, within its rows or columns, moved; for
  // example, a shift Up with gone.top 3 over 2 rows turns after.top 3 into before.top 5, collapsed
  // to one row.
  Area before = after;
  const Area& gone = edit.area;
  if (edit.shift == Shift::Up && after.left >= gone.left && after.right <= gone.right &&
      after.top >= gone.top)
    before.top = before.bottom = after.top + gone.RowCount();
  if (edit.shift == Shift::Left && after.top >= gone.top && after.bottom <= gone.bottom &&
      after.left >= gone.left)
    before.left = before.right = after.left + gone.ColumnCount();
  return before;
}

}  // namespace

std::optional<std::vector<Area>> ParseAreaList(std::string_view text) {
  // Spaces become commas, so "A1:B2 D5" is parsed as "A1:B2,D5"; separators at either end are
  // trimmed, and a text of separators alone gives nullopt.
  std::string list(text);
  for (char& c : list)
    if (c == ' ') c = ',';
  while (!list.empty() && list.back() == ',') list.pop_back();
  while (!list.empty() && list.front() == ',') list.erase(0, 1);
  if (list.empty()) return std::nullopt;
  return ParseAreas(list);
}

std::optional<long> LineNumber(std::string_view text, long count) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  long line = 0;
  // The whole trimmed text must be digits that from_chars reads; "12" with count 10, "-1" and "3x"
  // all give nullopt.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), line);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || line < 0 ||
      line >= count)
    return std::nullopt;
  return line;
}

pugi::xml_node WorkbookSheetSource(const pugi::xml_node& cacheDefinition) {
  const pugi::xml_node source =
      ChildByLocalName(ChildByLocalName(cacheDefinition, "cacheSource"), "worksheetSource");
  // An attribute such as r:id means a relationship names the source, so the node is not returned.
  for (pugi::xml_attribute attribute : source.attributes())
    if (std::string_view(attribute.name()).ends_with(":id")) return {};
  return source;
}

bool HoldsElements(const pugi::xml_node& element) {
  for (pugi::xml_node child : element.children())
    if (child.type() == pugi::node_element) return true;
  return false;
}

std::optional<std::string> EditAreaText(std::string_view text, const SheetEdit& edit) {
  std::vector<AreaAnchors> anchors;
  const auto areas = ParseAreas(text, anchors);
  // A list of several areas, or text that does not parse, is left as stored.
  if (!areas || areas->size() != 1) return std::nullopt;
  Area area = areas->front();
  if (!AdjustArea(area, edit)) return std::string();
  if (area == areas->front()) return std::nullopt;
  // The first area's anchors keep its "$" as written; with none parsed, default anchors are used.
  return FormatCellArea(area, anchors.empty() ? AreaAnchors{} : anchors.front());
}

bool FollowFilterColumns(pugi::xml_node filter, const Area& before, const Area& after,
                         const SheetEdit& edit) {
  // With the filter's left and right unchanged, or a row edit, no column offset can differ.
  if (MovesRows(edit) || (before.left == after.left && before.right == after.right)) return false;
  bool changed = false;
  for (pugi::xml_node column = filter.first_child(); column;) {
    // The next sibling is taken first because the current column may be removed.
    const pugi::xml_node next = column.next_sibling();
    // A column's filter that names no column of the filter stays as stored.
    const auto id = column.type() == pugi::node_element && LocalName(column) == "filterColumn"
                        ? LineNumber(column.attribute("colId").value(), before.ColumnCount())
                        : std::nullopt;
    if (id) {
      // Example: before.left 2 and colId 3 give column 5; deleting column 3 with a shift Left
      // moves it to 4, so with after.left 2 its colId becomes 2.
      const long at = before.left + *id;
      Area place{before.top, at, before.bottom, at};
      if (!AdjustArea(place, edit)) {
        filter.remove_child(column);
        changed = true;
      } else if (place.left - after.left != at - before.left) {
        column.attribute("colId") = place.left - after.left;
        changed = true;
      }
    }
    column = next;
  }
  return changed;
}

std::optional<std::string> EditRuleFormula(std::string_view formula, std::string_view areasBefore,
                                           std::string_view areasAfter, const FormulaEdit& edit) {
  // Areas before the edit are read only on the edited sheet; elsewhere the plain formula edit
  // applies.
  const auto before = edit.onEditedSheet ? ParseAreaList(areasBefore) : std::nullopt;
  const auto after = ParseAreaList(areasAfter);
  const auto* deletion = std::get_if<StructuralEdit>(&edit.edit);
  if (!before || !after || !deletion) return EditFormula(formula, edit);
  const Area anchor = Area::Cell(before->front().top, before->front().left);
  if (Area moved = anchor; AdjustArea(moved, edit.edit)) return EditFormula(formula, edit);
  // The cell the formula was written for went: it is read from the cell that is now first, as
  // it stood before the edit, and follows the edit from there.
  const Area first = Area::Cell(after->front().top, after->front().left);
  const Area from = CellBefore(first, *deletion);
  // Example: a rule over rows 5–8 loses rows 5–6; its first cell is now row 5, which was row 7
  // before the edit, so references shift 2 rows and then follow the edit.
  std::string shifted = ShiftReferences(formula, from.top - anchor.top, from.left - anchor.left);
  if (auto edited = EditFormula(shifted, edit)) return edited;
  // Neither the shift nor the edit changed the text, so it is reported unchanged.
  if (shifted == formula) return std::nullopt;
  return shifted;
}

}  // namespace platform::ooxml::excel
