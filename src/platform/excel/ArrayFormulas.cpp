#include "platform/excel/ArrayFormulas.h"

#include <algorithm>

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

}  // namespace

std::optional<Area> ArrayArea(const SheetModel& sheet, long row, long column) {
  const Cell* cell = sheet.FindCell(row, column);
  const CellFormula* formula = cell ? cell->formula() : nullptr;
  if (!formula || FileAttribute(formula->fileAttributes, "t") != "array" ||
      !FileAttribute(cell->fileAttributes(), "cm").empty())
    return std::nullopt;
  const auto areas = ParseAreas(FileAttribute(formula->fileAttributes, "ref"));
  if (!areas || areas->size() != 1) return Area::Cell(row, column);
  return areas->front();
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
      return "You can't change part of an array.";
  return {};
}

void FollowArrayFormulas(SheetModel& sheet, const SheetEdit& edit) {
  std::erase_if(sheet.arrayFormulas, [&](Area& at) {
    return !AdjustArea(at, edit) || !ArrayArea(sheet, at.top, at.left);
  });
}

}  // namespace platform::excel
