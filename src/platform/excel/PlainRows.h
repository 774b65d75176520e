// What the workbook knows of the formulas in a sheet's rows, so that a structural edit visits only
// the rows whose formulas it may change rather than every row of every sheet.
//
// A cell is plain when it has no validation, and its formula, if any, is no shared or array
// formula, has its text written for a row (CellFormula::row) and names places of its own sheet in
// that row only, or whole columns. Whole rows inserted or deleted anywhere change no plain cell's
// formula: such an edit visits only the rows listed here. A plain formula that stands in and names
// only columns left of an edit's cells is not changed by that edit either: `reach` says how far
// right the plain formulas go, so that an edit right of them all visits no plain row.
//
// While the marks hold, every row not listed holds plain cells and cells of runs (below) only. A
// write that may give a row anything (a formula not plain, a validation, a paste) lists that row;
// a plain formula written (FormulaFill.h) or read from a file widens the reach instead, and what
// changes no formula (a value, a format, a comment, a width, cells erased) lists none. An empty
// sheet's marks hold; once its rows were taken to change at large (SheetModel::rows()), the marks
// do not hold and an edit visits every row, until the workbook has visited every row of the sheet
// again.
//
// A column's cells that hold one formula between them that is not plain (a column filled with a
// formula naming a fixed cell, a range or another row) make a run: the marks hold the formula and
// the rows it stands between, and list none of those rows for it. An edit follows a run's
// formula once for every stretch of its cells that it moves alike (GroupStretches.h), and visits
// only the rows where the run's cells come to read otherwise. While the marks keep a run, every
// cell holding its formula stands in its column between its rows, and nothing else holds it: the
// formula says so (FormulaNode::gathered), and any new holder of it says otherwise, so that an
// edit then visits every row again, as it does when the marks do not hold.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/excel/Cell.h"

namespace platform::excel {

// How far right the plain formulas of a sheet go. Bounds: they may go less far.
struct PlainReach {
  // The rightmost column a plain formula names (every column for a whole row).
  std::int32_t named = 0;
  // The rightmost column a plain formula stands in or names.
  std::int32_t held = 0;
  // Whether a plain formula names whole columns.
  bool wholeColumns = false;

  void Add(const PlainReach& other);
  // The reach of a formula that reaches as far as this, standing in `column`.
  PlainReach StandingIn(long column) const {
    return {named, std::max<std::int32_t>(held, static_cast<std::int32_t>(column)), wholeColumns};
  }
};

// A run of a column's cells that hold one formula between them.
struct GroupRun {
  HeldFormula formula;  // the marks hold it, so that it stays while its cells come and go
  std::int32_t column = 0;
  std::int32_t top = 0, bottom = 0;  // every cell holding it stands between them
};

class PlainRows {
 public:
  PlainRows() = default;
  // A copy of a sheet's marks knows no run: its rows are not known to be plain if the source's
  // runs held any.
  PlainRows(const PlainRows& other);
  PlainRows& operator=(const PlainRows&) = delete;

  bool Hold() const { return hold_; }
  // The rows not known to be plain, sorted; meaningful while the marks hold.
  const std::vector<std::int32_t>& Unknown();
  const PlainReach& reach() const { return reach_; }

  // The row may be given anything: it is no longer known to be plain.
  void Forget(long row) {
    if (!hold_ || (!written_.empty() && written_.back() == row)) return;
    gatherDue_ = true;
    written_.push_back(static_cast<std::int32_t>(row));
    if (written_.size() > 4096 + 2 * unknown_.size()) Merge();
  }
  // A plain formula that reaches as far as `reach` is written: the marks reach that far too.
  void Reach(const PlainReach& reach) {
    if (hold_) reach_.Add(reach);
  }
  // Whether rows were listed since the runs among the rows listed were last gathered.
  bool GatherDue() const { return gatherDue_; }
  void Gathered() { gatherDue_ = false; }
  // No row is known to be plain any longer, and no run is kept.
  void ForgetAll();

  // The runs the marks keep; an edit follows and moves them, or forgets them all.
  std::vector<GroupRun>& runs() { return runs_; }
  const std::vector<GroupRun>& runs() const { return runs_; }
  // Keeps the run of `formula`, whose every holder but `formula` itself is a cell of the run:
  // its rows need not be listed. Nothing when the marks do not hold.
  void AddRun(HeldFormula formula, long column, long top, long bottom);
  // Lets the run go: the rows of its cells must be listed by then.
  void DropRun(std::size_t index);
  // The marks an edit's visit made: `unknown` (any order, repeats allowed) lists every row left
  // with a cell that is not plain, and `reach` bounds every plain formula of the sheet.
  void Set(std::vector<std::int32_t> unknown, const PlainReach& reach);

 private:
  // Takes the rows written since into the sorted list.
  void Merge();

  bool hold_ = true;
  bool gatherDue_ = true;
  std::vector<GroupRun> runs_;
  std::vector<std::int32_t> unknown_;  // sorted, once merged
  std::vector<std::int32_t> written_;  // rows forgotten since the last merge, in write order
  PlainReach reach_;
};

}  // namespace platform::excel
