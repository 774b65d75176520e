// The shared formulas a sheet is saved with: in each column, the runs of cells whose formulas read
// as one formula moved row by row, as a column filled down reads. The file writes the text once,
// on the run's first cell with the run's range, and each other cell names the group alone, so a
// filled column costs little more than its values, and a reader holds it once again.
//
// What decides is the text each cell shows, never how the sheet holds it: a sheet whose cells each
// own their text is saved as one whose cells share a formula. A run of cells that hold one formula
// between them is told at its first, second and last rows (ReadsAsFilled, FormulaText.h), so that
// a filled column is saved without making each cell's text.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/excel/FormulaText.h"
#include "platform/excel/SheetModel.h"

namespace platform::ooxml::excel {

class SharedFormulaGroups {
 public:
  // A run of cells of one column saved as one shared formula.
  struct Group {
    std::int32_t top = 0, bottom = 0;
    std::string text;  // the formula of its first cell, as that cell shows it
    long index = -1;   // its `si`, given as its first cell is written
  };

  // Finds the groups of the sheet's cells as they stand: a walk over the cells that asks nothing
  // of a formula held alike by the cells before it. A text that other readers would move to a
  // group's cells otherwise (ReadersMoveAlike.h; `sheets`: the workbook's sheets' names) is
  // written in each cell as its own. Without `grouped` (Shortcuts.h) it finds none, and a file's
  // groups saved afresh are saved a text per cell.
  SharedFormulaGroups(const platform::excel::SheetModel& sheet, bool grouped,
                      std::span<const std::string> sheets);

  // The group of the formula cell (row, column), nullptr when none; asked in the sheet's order
  // (rows down, cells left to right). Its first cell takes the next index.
  Group* At(long row, long column);

  // The text the cell (row, column) of a file's shared group shows, when the group is saved
  // afresh; nullopt for any other cell. A group read from a file and kept as the file wrote it
  // (its cells not held as one formula) is saved as its cells read, grouped as any other cells
  // are, so that what the file says does not depend on how the cells came to hold their
  // formulas. A group with attributes beyond its own, or with no cell holding its text, is saved
  // as the file wrote it.
  std::optional<std::string> Afresh(const platform::excel::CellFormula& formula, long row,
                                    long column) const;

 private:
  // The groups of each column, top down, and how far the writer got in them.
  struct Column {
    std::vector<Group> groups;
    std::size_t next = 0;
  };
  std::vector<Column> columns_;
  // The file's groups saved afresh, by index.
  platform::excel::SharedGroupTexts afresh_;
  // Indexes a group read from a file kept on its cells use, whom new ones must not meet.
  long nextIndex_ = 0;

  friend class GroupFinder;
};

}  // namespace platform::ooxml::excel
