#include "platform/excel/GroupStretches.h"

#include <algorithm>

namespace platform::excel {
namespace {

// The rows (as the sheet stands before the edit) where what the edit does to a row changes: the
// first and the one past the last of each block it inserts above or deletes, and the rows from
// which it would move a row off the sheet or a row number would leave the sheet.
std::vector<long> EditBorders(const SheetEdit& edit) {
  std::vector<long> borders{1, kMaxRows + 1};
  auto block = [&](long top, long bottom, long moved) {
    for (const long border : {top, bottom + 1, 1 - moved, kMaxRows + 1 - moved})
      borders.push_back(border);
  };
  if (const auto* one = std::get_if<StructuralEdit>(&edit)) {
    const long rows = one->area.bottom - one->area.top + 1;
    const bool down = one->shift == Shift::Down, up = one->shift == Shift::Up;
    block(one->area.top, one->area.bottom, down ? rows : up ? -rows : 0);
    return borders;
  }
  const auto& blocks = std::holds_alternative<RowInserts>(edit)
                           ? std::get<RowInserts>(edit).areas()
                           : std::get<RowDeletes>(edit).areas();
  const long sign = std::holds_alternative<RowInserts>(edit) ? 1 : -1;
  long moved = 0;
  for (const Area& area : blocks) {
    moved += sign * (area.bottom - area.top + 1);
    block(area.top, area.bottom, moved);
  }
  return borders;
}

}  // namespace

GroupStretches::GroupStretches(const SheetEdit& edit, const std::vector<long>& offsets) {
  const std::vector<long> borders = EditBorders(edit);
  for (const long border : borders) {
    cuts_.push_back(border);
    for (const long offset : offsets) cuts_.push_back(border - offset);
  }
  std::sort(cuts_.begin(), cuts_.end());
  cuts_.erase(std::unique(cuts_.begin(), cuts_.end()), cuts_.end());
}

std::size_t GroupStretches::Of(long row) const {
  return static_cast<std::size_t>(std::upper_bound(cuts_.begin(), cuts_.end(), row) -
                                  cuts_.begin());
}

long GroupStretches::First(std::size_t stretch) const {
  return stretch == 0 ? 1 : cuts_[stretch - 1];
}

long GroupStretches::Last(std::size_t stretch) const {
  return stretch < cuts_.size() ? cuts_[stretch] - 1 : kMaxRows;
}

}  // namespace platform::excel
