// How the formulas and validations of a workbook's cells follow a structural edit of one of its
// sheets, at a cost that follows what the edit moves rather than what the workbook holds.
//
// A formula's text is written for the row of its cell (CellFormula::row). Whole rows inserted or
// deleted move a cell and every place its formula names alike when that formula names only its
// own row (or whole columns) of its own sheet: such a formula keeps its text, and the cell shows
// it moved as far as the cell went. What the workbook knows of which rows hold only such plain
// cells, and how far right their formulas go (PlainRows.h), lets an edit visit only the rows
// whose formulas it may change: whole rows, and columns or cells right of every plain formula,
// visit only the rows not known to be plain. Each visit marks the rows again as they stand once
// the edit is done, so that the sheet's marks hold when its cells have moved. A column's cells that
// hold one formula that is not plain make a run of the marks: the edit follows the run's formula
// once for each stretch of its rows, changes it in place for all the cells that read alike, and
// visits only the cells of the few stretches that come to read otherwise.
//
// Every change is made before the edit moves a cell, in place, one text at a time: an edit of
// many long formulas holds one extra text at a time. The caller has refused what Excel refuses
// first, so that nothing changes unless the edit goes through.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/excel/FormulaEdits.h"
#include "platform/excel/ModelAccount.h"
#include "platform/excel/Reference.h"
#include "platform/excel/SheetModel.h"
#include "platform/excel/Shortcuts.h"
#include "platform/excel/TableColumns.h"

namespace platform::excel {

// Whether the edit inserts or deletes whole rows (and nothing else).
bool MovesWholeRows(const SheetEdit& edit);

class Follower;

// Every sheet's cell formulas (their texts, and an array formula's range on the edited sheet) and
// validations, as they read once `edit` has moved the cells: `editedName` is the edited sheet's
// name, `deleted` the columns of its tables that the edit deletes. A column's cells that hold one
// formula between them follow it once for each stretch of them the edit moves alike
// (GroupStretches.h), and split only where they come to read otherwise. `shortcuts`: whether
// texts stay written for other rows, plain rows go unvisited and groups follow once.
class FormulaFollower {
 public:
  FormulaFollower(std::span<const std::unique_ptr<SheetModel>> sheets, const SheetEdit& edit,
                  std::string_view editedName, std::span<const DeletedTableColumns> deleted,
                  const Shortcuts& shortcuts);
  ~FormulaFollower();

  // Works out what following the edit writes out besides what it changes in place (the texts of
  // a group's stretches, a text a cell for a stretch whose cells read otherwise) and charges it
  // to `account`: 7 "Out of memory" past its room, and nothing changed.
  void Charge(ModelAccount& account);
  // Follows the edit; called before any cell moves.
  void Follow();

 private:
  std::span<const std::unique_ptr<SheetModel>> sheets_;
  std::unique_ptr<Follower> follower_;
};

// Gathers the runs among the rows the sheet's marks list (PlainRows.h), once for the rows listed
// since: each formula that is not plain, held by many cells of one column there and by nothing
// else, becomes a run, and the rows left with only plain cells and cells of runs are listed no
// more. So a column written a cell at a time, or read from a file, is followed as one filled at
// once. An edit gathers first; a read gathers as it ends.
void GatherRuns(SheetModel& sheet);

// Before `edit` (of another sheet) changes the formulas of a sheet whose cells it leaves in place:
// a shared group stays whole, its text edited, only when each of its cells would read as its own
// formula edited what the group's text edited reads moved to that cell; every other group of the
// sheet is taken apart, its cells given the formulas they show (FormulaText.h, charged to
// `account`), so that each follows the edit as its own. A group's cells name different places of
// the edited sheet (a text filled down over the records of another sheet), which one edit may move
// apart. Only the groups whose text names the edited sheet (or a deleted table column) are looked
// at cell by cell.
void UnshareGroupsUnlike(SheetModel& sheet, const FormulaEdit& edit, ModelAccount& account);

}  // namespace platform::excel
