#include "platform/excel/ArrayFormulas.h"

#include <algorithm>

#include "platform/automation/AutomationError.h"
#include "platform/excel/Constants.h"
#include "platform/excel/FormulaText.h"

namespace platform::excel {
namespace {

// An area seen along the shift (`first`, `last`) and across it (`from`, `to`).
struct Span {
  long first, last, from, to;
};

Span Along(const Area& a, bool vertical) {
  return vertical ? Span{a.top, a.bottom, a.left, a.right} : Span{a.left, a.right, a.top, a.bottom};
}

bool ChangesPartOf(const Area& area, const StructuralEdit& edit) {
  const bool vertical = edit.shift == Shift::Down || edit.shift == Shift::Up;
  const bool insert = edit.shift == Shift::Down || edit.shift == Shift::Right;
  const Span a = Along(area, vertical);
  const Span e = Along(edit.area, vertical);
  // Cells beside the shifted block, or before where it starts, stay where they are.
  if (a.to < e.from || a.from > e.to || a.last < e.first) return false;
  // The block shifts some of the area's lines across and not the others.
  if (a.from < e.from || a.to > e.to) return true;
  if (insert) return a.first < e.first;
  // Deleted whole or moved whole; else cut.
  return !(a.first > e.last || (a.first >= e.first && a.last <= e.last));
}

bool IsArrayFormula(const CellFormula& formula) {
  return FileAttribute(formula.fileAttributes, "t") == "array";
}

// The cells the array formula of the cell (row, column) fills, as its `ref` names them; the cell
// alone when it names none that can be read.
Area ArrayRange(const CellFormula& formula, long row, long column) {
  const auto areas = ParseAreas(FileAttribute(formula.fileAttributes, "ref"));
  if (!areas || areas->size() != 1) return Area::Cell(row, column);
  return areas->front();
}

// The attributes with `ref` naming the area.
std::string WithRange(std::string attributes, const Area& area) {
  const std::string cells = FormatCellArea(area);
  const std::string_view ref = FileAttribute(attributes, "ref");
  if (!ref.data()) return attributes + " ref=\"" + cells + "\"";
  attributes.replace(static_cast<std::size_t>(ref.data() - attributes.data()), ref.size(), cells);
  return attributes;
}

bool Overlaps(const Area& a, const Area& b) {
  return a.top <= b.bottom && b.top <= a.bottom && a.left <= b.right && b.left <= a.right;
}

bool Holds(const Area& outer, const Area& inner) {
  return outer.Contains(inner.top, inner.left) && outer.Contains(inner.bottom, inner.right);
}

}  // namespace

std::optional<Area> ArrayArea(const SheetModel& sheet, long row, long column) {
  const Cell* cell = sheet.FindCell(row, column);
  const CellFormula* formula = cell ? cell->formula() : nullptr;
  if (!formula || !IsArrayFormula(*formula) ||
      !FileAttribute(cell->fileAttributes(), "cm").empty())
    return std::nullopt;
  return ArrayRange(*formula, row, column);
}

void RefusePartOfArray(const SheetModel& sheet, std::span<const Area> areas) {
  for (const Area& at : sheet.arrayFormulas) {
    // An array starts at its listed cell: one right of or below an area lies outside it.
    auto before = [&](const Area& a) { return at.top <= a.bottom && at.left <= a.right; };
    if (std::none_of(areas.begin(), areas.end(), before)) continue;
    const auto array = ArrayArea(sheet, at.top, at.left);
    if (!array) continue;
    for (const Area& a : areas)
      if (Overlaps(*array, a) && !Holds(a, *array))
        automation::Raise(kExcelError, "Excel", kPartOfArrayText);
  }
}

std::string CopiedFormulaAttributes(const CellFormula& formula, long row, long column,
                                    const Area& copied) {
  if (!IsArrayFormula(formula)) return {};
  // A dynamic array spills from its formula wherever it stands: its copy fills what was copied.
  // Any other array is copied whole or not at all (RefusePartOfArray).
  const Area range = ArrayRange(formula, row, column);
  return WithRange(formula.fileAttributes,
                   {range.top, range.left, std::min(range.bottom, copied.bottom),
                    std::min(range.right, copied.right)});
}

void PlaceArrayFormula(SheetModel& sheet, CellFormula& formula, long row, long column) {
  if (!IsArrayFormula(formula)) return;
  const Area range = ArrayRange(formula, row, column);
  formula.fileAttributes = WithRange(std::move(formula.fileAttributes),
                                     {row, column, std::min(kMaxRows, row + range.RowCount() - 1),
                                      std::min(kMaxColumns, column + range.ColumnCount() - 1)});
  sheet.arrayFormulas.push_back(Area::Cell(row, column));
}

void ForgetArrayFormulas(SheetModel& sheet, const Area& area) {
  std::erase_if(sheet.arrayFormulas, [&](const Area& at) { return Holds(area, at); });
}

bool ChangesPartOf(const Area& area, const SheetEdit& edit) {
  if (const auto* one = std::get_if<StructuralEdit>(&edit)) return ChangesPartOf(area, *one);
  // Rows deleted in several blocks at once (apart from each other): any block cutting the area.
  if (const auto* deletes = std::get_if<RowDeletes>(&edit)) {
    const auto& blocks = deletes->areas();
    return std::any_of(blocks.begin(), blocks.end(), [&](const Area& block) {
      return ChangesPartOf(area, StructuralEdit{deletes->sheet(), block, Shift::Up});
    });
  }
  // Rows inserted above several places at once: any of them inside the area.
  const auto& places = std::get<RowInserts>(edit).areas();
  return std::any_of(places.begin(), places.end(),
                     [&](const Area& at) { return at.top > area.top && at.top <= area.bottom; });
}

std::string ArrayRefusal(const SheetModel& sheet, const SheetEdit& edit) {
  for (const Area& at : sheet.arrayFormulas)
    if (const auto area = ArrayArea(sheet, at.top, at.left); area && ChangesPartOf(*area, edit))
      return kPartOfArrayText;
  return {};
}

void FollowArrayFormulas(SheetModel& sheet, const SheetEdit& edit) {
  std::erase_if(sheet.arrayFormulas, [&](Area& at) {
    return !AdjustArea(at, edit) || !ArrayArea(sheet, at.top, at.left);
  });
}

}  // namespace platform::excel
