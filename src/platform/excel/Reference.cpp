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

RowInserts::RowInserts(SheetId sheet, std::vector<Area> areas)
    : sheet_(sheet), areas_(std::move(areas)) {
  long total = 0;
  for (const Area& a : areas_) through_.push_back(total += a.RowCount());
}

long RowInserts::At(long row) const {
  const auto k = std::upper_bound(areas_.begin(), areas_.end(), row,
                                  [](long r, const Area& a) { return r < a.top; }) -
                 areas_.begin();
  return k == 0 ? 0 : through_[static_cast<std::size_t>(k - 1)];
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

}  // namespace

void Adjust(Reference& reference, const RowInserts& inserts) {
  if (reference.sheet != inserts.sheet()) return;
  for (std::size_t i = 0; i < reference.areas.size(); ++i)
    if (Area moved = reference.areas[i]; !reference.AreaLost(i)) {
      if (AdjustRows(moved, inserts))
        reference.areas[i] = moved;
      else
        reference.LoseArea(i);
    }
}

SheetId EditedSheet(const SheetEdit& edit) {
  if (const auto* one = std::get_if<StructuralEdit>(&edit)) return one->sheet;
  return std::get<RowInserts>(edit).sheet();
}

bool MovesRows(const SheetEdit& edit) {
  const auto* one = std::get_if<StructuralEdit>(&edit);
  return !one || one->shift == Shift::Down || one->shift == Shift::Up;
}

bool AdjustArea(Area& area, const SheetEdit& edit) {
  if (const auto* one = std::get_if<StructuralEdit>(&edit)) return AdjustOne(area, *one);
  return AdjustRows(area, std::get<RowInserts>(edit));
}

}  // namespace platform::excel
