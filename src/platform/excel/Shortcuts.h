// The shortcuts the sheet takes to hold, follow, read and write formulas, each of which can be
// switched off, as a database engine lets its tests turn its optimisations off. With every one
// off, the sheet holds, follows, reads and writes a text per cell by the plain rules alone: every
// cell its own text, written for its own row; every edit visits every row; a file's shared group
// read as cells each holding the text it shows; a save writing a text per cell. What a workbook
// reads as must not depend on which are on: the tests run random chains of edits on a workbook
// with all of them on, one with all of them off and ones with some of them, and compare.
//
// A workbook's model owns its switches (WorkbookModel::shortcuts); the file reader takes them for
// the model it builds and the writer from the model it writes. Only the tests set them: every
// workbook a program makes or opens has them all on. Each is asked where its shortcut is decided,
// never for every cell on the way.
#pragma once

namespace platform::excel {

struct Shortcuts {
  // A column filled by one Range.Formula, a cell written under a formula that it reads as moved
  // down, and the copies of a formula pasted down a column hold one formula between their cells
  // (FormulaFill.h, CopiedFormulas.h).
  bool filledColumnsHeldOnce = true;
  // A formula an edit moves but leaves reading as it did keeps its text, written for the row its
  // cell stood in (FormulaFollowing.h); off, the text is written again for the row it goes to.
  bool textsForOtherRows = true;
  // An edit visits only the rows not known to hold plain formulas (PlainRows.h); off, every row.
  bool plainRowsSkipped = true;
  // A file's shared group whose cells read as a column filled down is held as one formula a
  // column, and any other group kept as the file wrote it (SharedFormulasAsRead.h); off, each
  // cell of a group holds the text it shows as its own once the file is read.
  bool fileGroupsHeldOnce = true;
  // Cells a file writes a text per cell join the formula of the cell above as they are read
  // (FormulasJoinedOnRead.h).
  bool formulasJoinedOnRead = true;
  // ...told by the quick test of their row numbers once a column's texts were seen to move
  // (RowNumbersMoved.h); off, every cell is asked by the rule itself.
  bool rowNumbersTold = true;
  // A save writes the runs of a column that read as one formula moved as one shared formula
  // (SharedFormulaGroups.h); off, a text per cell.
  bool savedAsSharedGroups = true;
  // An edit follows a column's one formula once for all the cells it moves alike.
  bool groupsFollowOnce = true;

  // Every shortcut off: the plain rules alone.
  static constexpr Shortcuts None() {
    return {false, false, false, false, false, false, false, false};
  }
  bool operator==(const Shortcuts&) const = default;
};

}  // namespace platform::excel
