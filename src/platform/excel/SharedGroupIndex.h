// Where the first cell of each of a sheet's shared groups kept as its file wrote them stands (the
// first cell in the sheet's order that holds the group's text, FormulaText.h), by the group's
// index (`si`): a cell of such a group finds its group's text without a walk of the sheet, which a
// sheet filled rightwards row by row, a group a row, would make as long as the sheet is.
//
// The file reader notes each group at its first cell as it reads it. A place is taken only while
// the cell there still holds the group's text; a group that no reader noted, or whose first cell
// no longer stands where it was noted, is found again by one walk of the sheet, which notes every
// group's first cell afresh and the groups it did not find as having none.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::excel {

class SheetModel;

class SharedGroupIndex {
 public:
  struct Place {
    long row = 0, column = 0;  // row 0: the group has no cell holding its text
  };

  // The reader's, at the first cell of a group that holds its text; a group noted at a cell
  // before keeps that place.
  void Note(std::string_view index, long row, long column);

  // The first cell of the sheet's group `index` that holds its text; nullopt when it has none.
  std::optional<Place> Find(const SheetModel& sheet, std::string_view index) const;

 private:
  // Whether the cell at `place` holds the text of group `index`.
  static bool Holds(const SheetModel& sheet, const Place& place, std::string_view index);
  void Walk(const SheetModel& sheet) const;

  // Kept as the sheet is read, and found again as it is looked up.
  mutable std::map<std::string, Place, std::less<>> places_;
};

}  // namespace platform::excel
