#include "platform/excel/Reference.h"

#include <algorithm>

namespace platform::excel {
namespace {

// The row-wise view of an area (rows are "lines", columns "spans"); columns are handled by
// transposing.
struct Lines {
  long first, last;  // along the shift
  long from, to;     // across it
};

Lines Along(const Area& a, bool vertical) {
  return vertical ? Lines{a.top, a.bottom, a.left, a.right}
                  : Lines{a.left, a.right, a.top, a.bottom};
}

Area Back(const Lines& l, bool vertical) {
  return vertical ? Area{l.first, l.from, l.last, l.to} : Area{l.from, l.first, l.to, l.last};
}

// False when the area is lost.
bool AdjustOne(Area& area, const StructuralEdit& edit) {
  const bool vertical = edit.shift == Shift::Down || edit.shift == Shift::Up;
  const bool insert = edit.shift == Shift::Down || edit.shift == Shift::Right;
  const long limit = vertical ? kMaxRows : kMaxColumns;
  Lines a = Along(area, vertical);
  const Lines e = Along(edit.area, vertical);
  // The shifted block must span the reference across the shift.
  if (a.from < e.from || a.to > e.to) return true;
  // A reference to whole columns (for rows) stays whole whatever moves inside it.
  if (a.first == 1 && a.last == limit) return true;
  const long n = e.last - e.first + 1;
  if (insert) {
    if (a.first >= e.first) {
      a.first += n;
      a.last += n;
    } else if (a.last >= e.first) {
      a.last += n;
    }
    if (a.first > limit) return false;
    a.last = std::min(a.last, limit);
  } else {
    if (a.last < e.first) return true;
    if (a.first > e.last) {
      a.first -= n;
      a.last -= n;
    } else {
      const long first = std::min(a.first, e.first);
      const long last = a.last > e.last ? a.last - n : e.first - 1;
      if (last < first) return false;
      a.first = first;
      a.last = last;
    }
  }
  area = Back(a, vertical);
  return true;
}

}  // namespace

void Reference::LoseArea(std::size_t area) {
  lostAreas.resize(areas.size());
  lostAreas[area] = true;
  lost = true;
}

void Adjust(Reference& reference, const StructuralEdit& edit) {
  if (reference.sheet != edit.sheet) return;
  for (std::size_t i = 0; i < reference.areas.size(); ++i)
    if (!reference.AreaLost(i) && !AdjustOne(reference.areas[i], edit)) reference.LoseArea(i);
}

RowBlocks::RowBlocks(SheetId sheet, std::vector<Area> areas)
    : sheet_(sheet), areas_(std::move(areas)) {
  long total = 0;
  for (const Area& a : areas_) through_.push_back(total += a.RowCount());
}

long RowBlocks::RowsOfAreasFrom(long row, bool strictly) const {
  const auto k =
      std::partition_point(areas_.begin(), areas_.end(),
                           [&](const Area& a) { return strictly ? a.top < row : a.top <= row; }) -
      areas_.begin();
  return k == 0 ? 0 : through_[static_cast<std::size_t>(k - 1)];
}

long RowDeletes::Above(long row) const {
  // Of the areas that begin above the row, the last may reach down past it.
  const long through = RowsOfAreasFrom(row, true);
  const auto last = std::partition_point(areas().begin(), areas().end(),
                                         [&](const Area& a) { return a.top < row; });
  if (last == areas().begin() || std::prev(last)->bottom < row) return through;
  return through - (std::prev(last)->bottom - row + 1);
}

namespace {

// Each insert moves a row at or below it and widens an area it falls inside, so the inserts add
// up per row; only an area pushed off the sheet needs them one by one.
bool AdjustRows(Area& area, const RowInserts& inserts) {
  if (area.IsWholeColumns()) return true;
  Area moved = area;
  moved.top += inserts.At(area.top);
  moved.bottom = std::min(area.bottom + inserts.At(area.bottom), kMaxRows);
  if (moved.top <= kMaxRows) {
    area = moved;
    return true;
  }
  for (auto it = inserts.areas().rbegin(); it != inserts.areas().rend(); ++it)
    if (!AdjustOne(area, StructuralEdit{inserts.sheet(), *it, Shift::Down})) return false;
  return true;
}

// A row that is not deleted moves up by the rows deleted above it; an area keeps the rows of it
// that are not deleted, and is lost when none is left.
bool AdjustRows(Area& area, const RowDeletes& deletes) {
  if (area.IsWholeColumns()) return true;
  const long above = deletes.Above(area.top);
  const long through = deletes.Above(area.bottom + 1);
  if (through - above == area.RowCount()) return false;
  area.top -= above;
  area.bottom -= through;
  return true;
}

// A reference follows several row blocks area by area: an area whose rows all go is lost in
// its place, the others stay.
template <typename Blocks>
void AdjustAll(Reference& reference, const Blocks& blocks) {
  if (reference.sheet != blocks.sheet()) return;
  for (std::size_t i = 0; i < reference.areas.size(); ++i)
    if (Area moved = reference.areas[i]; !reference.AreaLost(i)) {
      if (AdjustRows(moved, blocks))
        reference.areas[i] = moved;
      else
        reference.LoseArea(i);
    }
}

}  // namespace

void Adjust(Reference& reference, const RowInserts& inserts) {
  AdjustAll(reference, inserts);
}

void Adjust(Reference& reference, const RowDeletes& deletes) {
  AdjustAll(reference, deletes);
}

SheetId EditedSheet(const SheetEdit& edit) {
  if (const auto* one = std::get_if<StructuralEdit>(&edit)) return one->sheet;
  if (const auto* inserts = std::get_if<RowInserts>(&edit)) return inserts->sheet();
  return std::get<RowDeletes>(edit).sheet();
}

bool MovesRows(const SheetEdit& edit) {
  const auto* one = std::get_if<StructuralEdit>(&edit);
  return !one || one->shift == Shift::Down || one->shift == Shift::Up;
}

bool AdjustArea(Area& area, const SheetEdit& edit) {
  if (const auto* one = std::get_if<StructuralEdit>(&edit)) return AdjustOne(area, *one);
  if (const auto* inserts = std::get_if<RowInserts>(&edit)) return AdjustRows(area, *inserts);
  return AdjustRows(area, std::get<RowDeletes>(edit));
}

}  // namespace platform::excel
