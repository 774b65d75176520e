// Where a structural edit may move the cells of a column that hold one formula apart from one
// another: a cell and a row its formula names (a row at a fixed distance from the cell) move alike
// unless the edit's rows fall between them, or one of them is pushed off the sheet. The rows at
// which that may change cut the column into stretches; the cells of a stretch all move alike, and
// so does every place their formula names, so that the edit follows the formula once for each
// stretch (FormulaFollowing.h) rather than once for each cell.
#pragma once

#include <vector>

#include "platform/excel/Reference.h"

namespace platform::excel {

class GroupStretches {
 public:
  // For a formula whose cells name rows at `offsets` from their own (MovingRowOffsets), under
  // `edit` (of any sheet: a group on another sheet whose formula names the edited one is cut where
  // the places it names are).
  GroupStretches(const SheetEdit& edit, const std::vector<long>& offsets);

  // The stretch of `row`: 0 for the first, counted down the sheet.
  std::size_t Of(long row) const;
  // The first and the last row of a stretch.
  long First(std::size_t stretch) const;
  long Last(std::size_t stretch) const;

 private:
  std::vector<long> cuts_;  // sorted first rows of every stretch but the first
};

}  // namespace platform::excel
