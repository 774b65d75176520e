#include "platform/excel/FormulaFollowing.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/automation/Text.h"
#include "platform/excel/FormulaEdits.h"
#include "platform/excel/FormulaText.h"
#include "platform/excel/GroupStretches.h"

namespace platform::excel {
namespace {

// A cell's array formula names the cells it fills (`ref`), which move with the edit.
void FollowArrayRange(CellFormula& formula, const SheetEdit& edit) {
  if (formula.fileAttributes.empty()) return;
  const std::string_view ref = FileAttribute(formula.fileAttributes, "ref");
  if (ref.empty()) return;
  const auto moved = EditAreaList(ref, edit);
  if (!moved || moved->empty()) return;
  std::string attributes = formula.fileAttributes;
  const std::size_t at = static_cast<std::size_t>(ref.data() - formula.fileAttributes.str().data());
  attributes.replace(at, ref.size(), *moved);
  formula.fileAttributes = std::move(attributes);
}

// The edit as a text in the cell (row, column) of the edited sheet, where it stands once the edit
// is done, reads it: a cell inside a table that loses columns names that table's columns without
// its name ("[@Qty]").
FormulaEdit InOwnTable(const FormulaEdit& edit, long row, long column) {
  if (!edit.onEditedSheet) return edit;
  for (const DeletedTableColumns& table : edit.deletedColumns)
    if (table.after.Contains(row, column)) {
      FormulaEdit own = edit;
      own.ownTable = table.table;
      return own;
    }
  return edit;
}

// How far right a formula reaches when it is plain (PlainRows.h).
std::optional<PlainReach> Reach(const CellFormula& formula) {
  if (!formula.fileAttributes.empty() || formula.filled) return std::nullopt;
  return PlainFormulaReach(formula.text, formula.row);
}

// The formula of the cell of `row` that the edit takes to `after`, as it reads there; how far
// right it reaches when it is plain (PlainRows.h). Without `otherRows` (Shortcuts.h) the text is
// written for the row the cell goes to, whether the edit changed it or not.
std::optional<PlainReach> Follow(CellFormula& formula, long row, long after,
                                 const FormulaEdit& edit, bool otherRows) {
  if (edit.onEditedSheet) FollowArrayRange(formula, edit.edit);
  bool edited = false;
  std::optional<std::string> asRead;  // the text as the cell shows it, when written for another row
  if (formula.row != 0 && formula.row != row) {
    asRead = FormulaAt(formula, row);
    if ((edited = EditFormulaInPlace(*asRead, edit))) formula.text.Set(std::move(*asRead));
  } else if (std::string* sole = formula.text.Sole()) {
    edited = EditFormulaInPlace(*sole, edit);
  } else {
    std::string text = formula.text;
    if ((edited = EditFormulaInPlace(text, edit))) formula.text = std::move(text);
  }
  // An edited text is written for where the cell goes. One the edit leaves reading as it did,
  // written for a row as far from where the cell stood, is for a row as far from where it goes;
  // a row so far off that it would leave the sheet (row 0 reads "as it stands") gives the cell
  // the text as it shows it instead, written for the row it goes to.
  const long written = edited || formula.row == 0 ? after : formula.row + after - row;
  if (written < 1 || written > kMaxRows || (asRead && !edited && !otherRows)) {
    formula.text.Set(std::move(*asRead));
    formula.row = static_cast<std::int32_t>(after);
  } else {
    formula.row = static_cast<std::int32_t>(written);
  }
  return Reach(formula);
}

// The cell's formula followed (Follow): in place when the cell alone holds it; a formula held with
// other cells becomes the cell's own only once it changes.
std::optional<PlainReach> FollowCell(Cell& cell, long row, long after, const FormulaEdit& edit,
                                     bool otherRows) {
  if (CellFormula* sole = cell.SoleFormula()) return Follow(*sole, row, after, edit, otherRows);
  const CellFormula& held = *cell.formula();
  // A cell the edit leaves in place, whose text names nothing the edit moves, reads as it did.
  if (held.row != 0 && row == after && !MayFollowEdit(held.text, edit)) return Reach(held);
  CellFormula followed = held;
  const auto reach = Follow(followed, row, after, edit, otherRows);
  if (!(followed == held)) *cell.OwnFormula() = std::move(followed);
  return reach;
}

// The cells of one column that hold one formula between them (a column filled down, a file's
// group), followed once for each stretch of them that the edit moves alike (GroupStretches.h), as
// a spreadsheet adjusts a formula group: the first cell of a stretch that the edit reaches is
// followed as its own, and so is the stretch's last row; when the two read alike, every cell of the
// stretch holds the first one's formula, else each follows as its own. A stretch that reads as the
// one above it holds that one's formula, so that a column splits only where its cells come to read
// otherwise.
class GroupFollower {
 public:
  GroupFollower(bool editedSheet, bool otherRows)
      : editedSheet_(editedSheet), otherRows_(otherRows) {}

  // Follows the cell's formula when the cell holds it with others; nullopt when it does not, and
  // the cell is the caller's to follow as its own.
  std::optional<std::optional<PlainReach>> Follow(Cell& cell, long row, long after,
                                                  const FormulaEdit& edit) {
    const Stretch* stretch = StretchOf(cell, row, after, edit);
    if (!stretch || !stretch->alike) return std::nullopt;
    if (stretch->formula) cell.SetFormula(*stretch->formula);
    return stretch->reach;
  }

  // What following the cell's formula writes out that the workbook does not hold yet: a text
  // the cell's stretch holds between its cells, once, and the text of a cell that follows as its
  // own where its stretch reads otherwise. Nothing changes.
  std::uint64_t Plan(const Cell& cell, long row, long after, const FormulaEdit& edit) {
    const std::uint64_t before = made_;
    Group* group = nullptr;
    const Stretch* stretch = StretchOf(cell, row, after, edit, &group);
    if (!stretch) return 0;
    ++group->planned;
    if (!stretch->alike)
      made_ += FormulaBytes(cell.formula()->text.size());
    else if (!stretch->formula)
      group->kept = true;
    return made_ - before;
  }

  // Follows the stretches of each run of the sheet's marks once (PlainRows.h), before anything
  // changes: what the runs' cells come to hold. Returns what that writes out beyond what it
  // changes in place; what it gives back counts in Freed().
  std::uint64_t PlanRuns(const SheetModel& sheet, const FormulaEdit& edit) {
    if (runsPlanned_) return 0;
    runsPlanned_ = true;
    std::uint64_t made = 0;
    for (const GroupRun& run : sheet.plainRows().runs())
      made += PlanRun(runs_.emplace_back(run, edit.edit), run, sheet, edit);
    return made;
  }

  // Gives each run's cells what the plan found: the cells of each stretch but those that hold
  // what most of the run's rows hold are given theirs, and their rows (as they stand once the
  // edit is done) go to `unknown`; then the run's formula becomes what most hold, for all its
  // cells at once, and the run keeps the rows its cells go to. A run whose rows go, or whose
  // cells each read otherwise, is let go.
  void FollowRuns(SheetModel& sheet, const FormulaEdit& edit, std::vector<std::int32_t>& unknown) {
    PlanRuns(sheet, edit);
    auto& runs = sheet.plainRows().runs();
    std::vector<std::size_t> gone;
    for (std::size_t index = 0; index < runs.size(); ++index) {
      GroupRun& run = runs[index];
      const RunPlan& plan = runs_[index];
      GiveStretches(run, plan, sheet, edit, unknown);
      if (plan.most && plan.most->formula) run.formula.Replace(plan.most->formula->formula());
      Area area{run.top, run.column, run.bottom, run.column};
      if (!plan.most || (editedSheet_ && !AdjustArea(area, edit.edit))) {
        gone.push_back(index);
        continue;
      }
      run.top = static_cast<std::int32_t>(area.top);
      run.bottom = static_cast<std::int32_t>(area.bottom);
      run.formula.SetGathered(true);
    }
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) sheet.plainRows().DropRun(*it);
  }

  // What the plan found the edit gives back: the text of a formula none of whose cells keeps it,
  // when no cell but those the plan saw holds it.
  std::uint64_t Freed() const {
    std::uint64_t freed = runsFreed_;
    for (const auto& [key, group] : groups_)
      if (!group.kept && group.planned + 1 == group.held.uses())
        freed += FormulaBytes(group.held.formula().text.size());
    return freed;
  }

 private:
  struct Stretch;
  struct Group;

  static std::uint64_t FormulaBytes(std::size_t text) {
    return sizeof(FormulaNode) + sizeof(std::string) + text + 32;
  }

  // The stretch of the cell's group that the cell is in, followed the first time it is asked for;
  // nullptr when the cell holds its formula alone (or as a file's group).
  const Stretch* StretchOf(const Cell& cell, long row, long after, const FormulaEdit& edit,
                           Group** found = nullptr) {
    const CellFormula* held = cell.formula();
    if (cell.FormulaAlone() || held->row == 0 || !held->fileAttributes.empty() ||
        !edit.deletedColumns.empty())
      return nullptr;
    Group& group = GroupOf(cell, edit.edit);
    if (found) *found = &group;
    // A walk down the column meets the stretch it met last, mostly.
    if (group.last && row >= group.lastFirst && row <= group.lastLast) return group.last;
    const std::size_t index = group.stretches.Of(row);
    group.lastFirst = group.stretches.First(index);
    group.lastLast = group.stretches.Last(index);
    auto stretch = group.followed.find(index);
    if (stretch == group.followed.end()) {
      stretch =
          group.followed.emplace(index, FollowStretch(group, index, row, after, group.lastLast,
                                                      cell.column, edit))
              .first;
      if (Stretch& made = stretch->second; made.own) {
        made.formula = &*made.own;
        made_ += FormulaBytes(made.own->formula().text.size());
      }
    }
    return group.last = &stretch->second;
  }

 private:
  struct Stretch {
    bool alike = false;
    std::optional<HeldFormula> own;
    const HeldFormula* formula = nullptr;  // its own or another's; none: the cells keep theirs
    std::optional<PlainReach> reach;
    long first = 0, last = 0;  // the rows the stretch's cells go to
  };
  struct Group {
    HeldFormula held;  // kept, so that no other formula takes its place while the edit goes on
    GroupStretches stretches;
    std::map<std::size_t, Stretch> followed;
    std::size_t planned = 0;        // the cells the plan saw holding it
    bool kept = false;              // whether one of them keeps it
    const Stretch* last = nullptr;  // the stretch met last, from row lastFirst through lastLast
    long lastFirst = 0, lastLast = 0;
  };

  Group& GroupOf(const Cell& cell, const SheetEdit& edit) {
    // A walk down the rows meets each column's group again and again.
    const auto column = static_cast<std::size_t>(cell.column);
    if (byColumn_.size() <= column) byColumn_.resize(column + 1);
    auto& [lastFormula, lastGroup] = byColumn_[column];
    if (lastFormula == cell.formula()) return *lastGroup;
    const auto key = std::make_pair(cell.formula(), static_cast<long>(cell.column));
    auto it = groups_.find(key);
    if (it == groups_.end()) {
      HeldFormula held = *HeldFormula::Of(cell);
      GroupStretches stretches(edit, MovingRowOffsets(held.formula()));
      it = groups_.emplace(key, Group{std::move(held), std::move(stretches), {}}).first;
    }
    lastFormula = cell.formula();
    lastGroup = &it->second;
    return it->second;
  }

  // A stretch of a run's rows and what its cells come to hold.
  struct RunStretch {
    long first = 0, last = 0;  // the run's rows in the stretch, as the sheet stands before the edit
    const Stretch* stretch = nullptr;
  };
  // A run's stretches as followed, from a group of its own.
  struct RunPlan {
    RunPlan(const GroupRun& run, const SheetEdit& edit)
        : group(std::make_unique<Group>(
              Group{run.formula.Share(),
                    GroupStretches(edit, MovingRowOffsets(run.formula.formula())),
                    {}})) {}
    std::unique_ptr<Group> group;
    std::vector<RunStretch> stretches;
    const Stretch* most = nullptr;  // what most of the run's rows hold; none: each its own
  };

  // Follows each stretch of the run's rows that the edit keeps, from the first row of the run in
  // it, as far as the last; what that writes out beyond the run's formula changed in place.
  std::uint64_t PlanRun(RunPlan& plan, const GroupRun& run, const SheetModel& sheet,
                        const FormulaEdit& edit) {
    Group& group = *plan.group;
    const std::size_t text = run.formula.formula().text.size();
    for (std::size_t index = group.stretches.Of(run.top); index <= group.stretches.Of(run.bottom);
         ++index) {
      const long first = std::max<long>(group.stretches.First(index), run.top);
      const long last = std::min<long>(group.stretches.Last(index), run.bottom);
      Area at = Area::Cell(first, run.column);
      if (editedSheet_ && !AdjustArea(at, edit.edit)) continue;  // the edit deletes them
      Stretch followed = FollowStretch(group, index, first, at.top, last, run.column, edit);
      Stretch& stretch = group.followed.emplace(index, std::move(followed)).first->second;
      if (stretch.own) stretch.formula = &*stretch.own;
      plan.stretches.push_back({first, last, &stretch});
    }
    plan.most = MostHeld(plan.stretches);
    std::uint64_t made = 0;
    bool kept = false;
    for (const RunStretch& s : plan.stretches) {
      kept = kept || (s.stretch->alike && !s.stretch->formula);
      if (s.stretch->own) made += FormulaBytes(s.stretch->own->formula().text.size());
      if (!s.stretch->alike) made += CellsHolding(run, sheet, s) * FormulaBytes(text);
    }
    // The run's text changed in place, or let go, is given back; cells that keep it while most
    // change hold it anew.
    if (!plan.most || plan.most->formula) {
      runsFreed_ += FormulaBytes(text);
      if (kept) made += FormulaBytes(text);
    }
    return made;
  }

  // What most of the stretches' rows come to hold, among the stretches whose cells read alike.
  static const Stretch* MostHeld(const std::vector<RunStretch>& stretches) {
    const Stretch* most = nullptr;
    long mostRows = 0;
    for (const RunStretch& s : stretches) {
      if (!s.stretch->alike) continue;
      long rows = 0;
      for (const RunStretch& t : stretches)
        if (HoldAlike(t.stretch, s.stretch)) rows += t.last - t.first + 1;
      if (rows > mostRows || (rows == mostRows && !s.stretch->formula)) {
        most = s.stretch;
        mostRows = rows;
      }
    }
    return most;
  }

  static bool HoldAlike(const Stretch* one, const Stretch* other) {
    return one->alike && other->alike && one->formula == other->formula;
  }

  // The cells of the stretch's rows holding the run's formula.
  template <typename Rows, typename Visit>
  static void ForRunCells(const GroupRun& run, Rows& rows, const RunStretch& stretch,
                          const Visit& visit) {
    for (auto it = rows.lower_bound(stretch.first); it != rows.end() && it->first <= stretch.last;
         ++it) {
      auto&& [row, data] = *it;
      auto* cell = data.Find(run.column);
      if (cell && cell->Holds(run.formula)) visit(row, *cell);
    }
  }

  static std::uint64_t CellsHolding(const GroupRun& run, const SheetModel& sheet,
                                    const RunStretch& stretch) {
    std::uint64_t cells = 0;
    ForRunCells(run, sheet.rows(), stretch, [&](long, const Cell&) { ++cells; });
    return cells;
  }

  // Gives the cells of every stretch of the run but those holding what most hold their formula:
  // the stretch's, the run's formula as it was, or each its own followed.
  void GiveStretches(const GroupRun& run, const RunPlan& plan, SheetModel& sheet,
                     const FormulaEdit& edit, std::vector<std::int32_t>& unknown) const {
    std::optional<HeldFormula> before;  // the run's formula as it was, for cells that keep it
    for (const RunStretch& s : plan.stretches) {
      if (plan.most && HoldAlike(s.stretch, plan.most)) continue;
      ForRunCells(run, sheet.RowsInPlace(), s, [&](long row, Cell& cell) {
        Area at = Area::Cell(row, run.column);
        if (editedSheet_) AdjustArea(at, edit.edit);
        if (!s.stretch->alike)
          FollowCell(cell, row, at.top, edit, otherRows_);
        else if (s.stretch->formula)
          cell.SetFormula(*s.stretch->formula);
        else
          cell.SetFormula(before ? *before : before.emplace(run.formula.formula()));
        unknown.push_back(static_cast<std::int32_t>(at.top));
      });
    }
  }

  // The stretch `index` of the group, reached first at the cell of `row` that the edit takes to
  // `after`, as far as its row `last`.
  Stretch FollowStretch(const Group& group, std::size_t index, long row, long after, long last,
                        long column, const FormulaEdit& edit) const {
    const CellFormula& held = group.held.formula();
    CellFormula first = held;
    Stretch stretch;
    stretch.reach = excel::Follow(first, row, after, edit, otherRows_);
    stretch.first = after;
    stretch.last = after;
    if (last > row) {
      Area at = Area::Cell(last, column);
      if (editedSheet_ && !AdjustArea(at, edit.edit)) return {};
      CellFormula lastOne = held;
      excel::Follow(lastOne, last, at.top, edit, otherRows_);
      if (FormulaAt(first, at.top) != FormulaAt(lastOne, at.top)) return {};
      stretch.last = at.top;
    }
    stretch.alike = true;
    if (first == held || ReadsAs(held, first, stretch)) return stretch;
    if (const Stretch* above = Above(group, index);
        above && ReadsAs(above->formula->formula(), first, stretch)) {
      stretch.formula = above->formula;
      return stretch;
    }
    stretch.own.emplace(std::move(first));
    return stretch;
  }

  // The nearest stretch above `index` that the edit has followed, when its cells hold one formula.
  static const Stretch* Above(const Group& group, std::size_t index) {
    auto it = group.followed.lower_bound(index);
    if (it == group.followed.begin()) return nullptr;
    --it;
    return it->second.alike && it->second.formula ? &it->second : nullptr;
  }

  // Whether the cells of `stretch`, given `formula`, read as they would holding `other` instead.
  static bool ReadsAs(const CellFormula& other, const CellFormula& formula,
                      const Stretch& stretch) {
    if (other.filled != formula.filled) return false;
    for (const long row : {stretch.first, stretch.last})
      if (FormulaAt(other, row) != FormulaAt(formula, row)) return false;
    return true;
  }

  bool editedSheet_;
  bool otherRows_;  // Shortcuts::textsForOtherRows
  std::map<std::pair<const CellFormula*, long>, Group> groups_;
  std::uint64_t made_ = 0;                                       // the texts the stretches made
  std::vector<RunPlan> runs_;  // a plan for each of the sheet's runs, in their order
  bool runsPlanned_ = false;
  std::uint64_t runsFreed_ = 0;  // the runs' texts the plan found changed in place or let go
  std::vector<std::pair<const CellFormula*, Group*>> byColumn_;  // the group each column met last
};

// Rows from `from` through `to` (none when `from` is past `to`).
struct RowSpan {
  long from = 1, to = 0;
  static RowSpan Every() { return {1, kMaxRows}; }
  bool Contains(long row) const { return row >= from && row <= to; }
};

// Gives `visit` each row of the sheet that is not known to be plain, and each row of `span`, in
// order, without walking the others.
template <typename Visit>
void ForVisitedRows(SheetModel& sheet, const RowSpan& span, const Visit& visit) {
  auto& rows = sheet.RowsInPlace();
  const std::vector<std::int32_t> none;
  const auto& unknown = sheet.plainRows().Hold() ? sheet.plainRows().Unknown() : none;
  // A long list is walked beside the rows; a short one looks each of its rows up.
  if (unknown.size() * 8 > rows.size() || (span.from <= 1 && span.to >= kMaxRows)) {
    auto listed = unknown.begin();
    for (auto&& [row, data] : rows) {
      while (listed != unknown.end() && *listed < row) ++listed;
      if (span.Contains(row) || (listed != unknown.end() && *listed == row)) visit(row, data);
    }
    return;
  }
  auto lookUp = [&](auto first, auto last) {
    for (; first != last; ++first)
      if (const auto it = rows.find(*first); it != rows.end()) visit(it->first, it->second);
  };
  if (span.from > span.to) return lookUp(unknown.begin(), unknown.end());
  const auto before = std::lower_bound(unknown.begin(), unknown.end(), span.from);
  lookUp(unknown.begin(), before);
  for (auto it = rows.lower_bound(span.from); it != rows.end() && it->first <= span.to; ++it)
    visit(it->first, it->second);
  lookUp(std::upper_bound(before, unknown.end(), span.to), unknown.end());
}

// How many rows the marks list before the runs among them are worth gathering.
constexpr std::size_t kGatherRows = 8;

}  // namespace

void GatherRuns(SheetModel& sheet) {
  PlainRows& marks = sheet.plainRows();
  if (!marks.GatherDue() || marks.Unknown().size() < kGatherRows) return;
  marks.Gathered();
  struct Found {
    const Cell* cell;
    long column, top, bottom;
    std::uint32_t cells = 0;
    bool run = true;
  };
  std::unordered_map<const CellFormula*, Found> found;
  ForVisitedRows(sheet, RowSpan{}, [&](long row, const RowData& data) {
    for (const Cell& cell : data.cells) {
      if (cell.FormulaHolders() < 2 || cell.InRun()) continue;
      const CellFormula& formula = *cell.formula();
      auto [it, made] = found.try_emplace(&formula, Found{&cell, cell.column, row, row});
      Found& one = it->second;
      if (made) one.run = formula.row != 0 && formula.fileAttributes.empty() && !Reach(formula);
      one.run = one.run && one.column == cell.column;
      one.bottom = row;
      ++one.cells;
    }
  });
  std::vector<const Found*> runs;
  for (const auto& [formula, one] : found)
    if (one.run && one.cells == one.cell->FormulaHolders()) runs.push_back(&one);
  if (runs.empty()) return;
  std::sort(runs.begin(), runs.end(), [](const Found* a, const Found* b) {
    return std::pair(a->column, a->top) < std::pair(b->column, b->top);
  });
  for (const Found* run : runs)
    marks.AddRun(*HeldFormula::Of(*run->cell), run->column, run->top, run->bottom);
  std::vector<std::int32_t> listed;
  PlainReach reach = marks.reach();
  ForVisitedRows(sheet, RowSpan{}, [&](long row, const RowData& data) {
    bool plain = true;
    for (const Cell& cell : data.cells) {
      if (!cell.HasExtras() || cell.InRun()) continue;
      const CellFormula* formula = cell.formula();
      const auto formulaReach = formula ? Reach(*formula) : std::optional<PlainReach>(PlainReach{});
      if (cell.validation() || !formulaReach)
        plain = false;
      else if (formula)
        reach.Add(formulaReach->StandingIn(cell.column));
    }
    if (!plain) listed.push_back(static_cast<std::int32_t>(row));
  });
  marks.Set(std::move(listed), reach);
}

class Follower {
 public:
  Follower(const SheetEdit& edit, std::string_view editedName,
           std::span<const DeletedTableColumns> deleted, const Shortcuts& shortcuts)
      : shortcuts_(shortcuts),
        edit_(edit),
        editedName_(editedName),
        deleted_(deleted),
        editedId_(EditedSheet(edit)),
        wholeRows_(MovesWholeRows(edit)) {}

  // What following the formulas of the sheet's rows writes out (GroupFollower::Plan), worked
  // out before anything changes.
  std::uint64_t Plan(SheetModel& sheet) {
    const bool edited = sheet.id() == editedId_;
    PrepareRuns(sheet, edited);
    if (!shortcuts_.groupsFollowOnce) return 0;
    const FormulaEdit edit{edit_, editedName_, edited, deleted_};
    GroupFollower& groups = GroupsOf(sheet, edited);
    std::uint64_t bytes = groups.PlanRuns(sheet, edit);
    ForVisitedRows(sheet, PlainRowsChanged(sheet, edited), [&](long row, RowData& data) {
      for (const Cell& cell : data.cells) {
        if (!cell.formula() || cell.FormulaAlone() || cell.InRun()) continue;
        Area at = Area::Cell(row, cell.column);
        if (edited && !AdjustArea(at, edit_)) continue;
        bytes += groups.Plan(cell, row, at.top, edit);
      }
    });
    const std::uint64_t freed = groups.Freed();
    return bytes > freed ? bytes - freed : 0;
  }

  // Follows the formulas of the sheet's rows the edit may change, and marks the rows as they
  // stand once it is done.
  void Visit(SheetModel& sheet) {
    const bool edited = sheet.id() == editedId_;
    const FormulaEdit edit{edit_, editedName_, edited, deleted_};
    const RowSpan span = PlainRowsChanged(sheet, edited);
    const bool every = span.from <= 1 && span.to >= kMaxRows;
    std::vector<std::int32_t> unknown;
    PlainReach reach = every ? PlainReach{} : UnvisitedReach(sheet, edited);
    GroupFollower& groups = GroupsOf(sheet, edited);
    ForVisitedRows(sheet, span, [&](long row, RowData& data) {
      for (Cell& cell : data.cells) {
        if (!cell.HasExtras() || cell.InRun()) continue;  // a run's cells follow it (below)
        Area at = Area::Cell(row, cell.column);
        if (edited && !AdjustArea(at, edit_)) continue;  // the edit deletes it
        const FormulaEdit here = InOwnTable(edit, at.top, at.left);
        bool plain = true;
        if (CellValidation* v = cell.validation()) {
          EditFormulaInPlace(v->formula1, here);
          EditFormulaInPlace(v->formula2, here);
          plain = false;
        }
        if (cell.formula()) {
          auto grouped =
              shortcuts_.groupsFollowOnce ? groups.Follow(cell, row, at.top, here) : std::nullopt;
          const auto formulaReach =
              grouped ? *grouped
                      : FollowCell(cell, row, at.top, here, shortcuts_.textsForOtherRows);
          if (formulaReach && plain)
            reach.Add(formulaReach->StandingIn(at.left));
          plain = plain && formulaReach;
        }
        if (!plain) unknown.push_back(static_cast<std::int32_t>(at.top));
      }
    });
    if (shortcuts_.groupsFollowOnce) groups.FollowRuns(sheet, edit, unknown);
    sheet.plainRows().Set(std::move(unknown), reach);
  }

 private:
  // Before the plan: the sheet's runs go when the edit cannot follow them (it deletes table
  // columns, or moves the sheet's cells otherwise than by whole rows), or when a formula of
  // theirs was given to other holders since; every row is visited then. Else the runs left with
  // no cell go, and the runs among the rows the marks list are gathered.
  void PrepareRuns(SheetModel& sheet, bool edited) const {
    PlainRows& marks = sheet.plainRows();
    if (!marks.Hold()) return;
    const bool follows =
        shortcuts_.groupsFollowOnce && deleted_.empty() && (!edited || wholeRows_);
    const auto& runs = marks.runs();
    if (!follows || std::any_of(runs.begin(), runs.end(),
                                [](const GroupRun& run) { return !run.formula.gathered(); })) {
      if (!runs.empty()) marks.ForgetAll();
      return;
    }
    // A run whose cells have all gone holds its text alone.
    for (std::size_t index = runs.size(); index-- > 0;)
      if (runs[index].formula.uses() == 1) marks.DropRun(index);
    GatherRuns(sheet);
  }

  GroupFollower& GroupsOf(const SheetModel& sheet, bool edited) {
    return groups_.try_emplace(sheet.id(), edited, shortcuts_.textsForOtherRows).first->second;
  }

  // The rows whose plain cells the edit may change, besides the rows not known to be plain.
  RowSpan PlainRowsChanged(const SheetModel& sheet, bool edited) const {
    const PlainRows& marks = sheet.plainRows();
    // A deleted table column may be named by any formula, through its table's name.
    if (!marks.Hold() || !deleted_.empty() || !shortcuts_.plainRowsSkipped) return RowSpan::Every();
    const auto* one = std::get_if<StructuralEdit>(&edit_);
    if (!edited || !one || wholeRows_) return {};
    const Area& area = one->area;
    const PlainReach& reach = marks.reach();
    // Columns moved in the edit's rows change the formulas naming them.
    if (one->shift == Shift::Right || one->shift == Shift::Left)
      return area.left <= reach.named ? RowSpan{area.top, area.bottom} : RowSpan{};
    // Cells moved up or down in some columns: plain formulas there, or naming them from the
    // rows they move in, change; whole columns may change from anywhere.
    if (reach.wholeColumns) return RowSpan::Every();
    return area.left <= reach.held ? RowSpan{area.top, kMaxRows} : RowSpan{};
  }

  // How far right the plain formulas of the rows the edit leaves unvisited go once it is done:
  // cells inserted left of them move them right.
  PlainReach UnvisitedReach(const SheetModel& sheet, bool edited) const {
    PlainReach reach = sheet.plainRows().reach();
    const auto* one = std::get_if<StructuralEdit>(&edit_);
    if (edited && one && one->shift == Shift::Right && reach.held >= one->area.left)
      reach.held = static_cast<std::int32_t>(
          std::min<long>(kMaxColumns, reach.held + one->area.ColumnCount()));
    return reach;
  }

  const Shortcuts& shortcuts_;
  const SheetEdit& edit_;
  std::string_view editedName_;
  std::span<const DeletedTableColumns> deleted_;
  SheetId editedId_;
  bool wholeRows_;
  // The groups of each sheet, as the plan found them and as the visit follows them.
  std::map<SheetId, GroupFollower> groups_;
};

namespace {

// Whether a text standing off the edited sheet may name what the edit moves, in any cell it is
// moved to: moving a text's references changes no sheet's or table's name, so only a text naming
// the edited sheet (as a formula writes the name: quotes doubled inside a quoted one, in any letter
// case) or, when the edit deletes table columns, a table's columns can.
bool MayNameEdited(std::string_view text, const FormulaEdit& edit) {
  if (!edit.deletedColumns.empty() && text.find('[') != std::string_view::npos) return true;
  if (text.find('!') == std::string_view::npos) return false;
  std::string written;
  for (char c : edit.editedSheet) {
    written += c;
    if (c == '\'') written += c;
  }
  return automation::FoldCase(text).find(automation::FoldCase(written)) != std::string::npos;
}

// The text after the edit, or as it was when the edit changes nothing in it.
std::string Edited(std::string text, const FormulaEdit& edit) {
  EditFormulaInPlace(text, edit);
  return text;
}

}  // namespace

void UnshareGroupsUnlike(SheetModel& sheet, const FormulaEdit& edit, ModelAccount& account) {
  const SharedGroupTexts groups =
      GroupTextsNaming(sheet, [&](std::string_view text) { return MayNameEdited(text, edit); });
  if (groups.empty()) return;
  std::map<std::string_view, std::string> editedTexts;
  std::set<std::string, std::less<>> unlike;
  for (const auto& [index, group] : groups) {
    std::string edited = Edited(std::string(group.text), edit);
    // A reference the edit loses is no place to move from: readers move such a group's text to
    // its cells each their own way (some drop the "Data!#REF!" whole), so its cells take it as
    // their own.
    if (edited != group.text && edited.find("#REF!") != std::string::npos) unlike.insert(index);
    editedTexts.emplace(index, std::move(edited));
  }
  for (const auto& [row, data] : std::as_const(sheet).rows())
    for (const Cell& cell : data.cells) {
      const CellFormula* f = cell.formula();
      if (!f || !IsFileShared(*f)) continue;
      const std::string_view index = FileAttribute(f->fileAttributes, "si");
      const auto group = groups.find(index);
      if (group == groups.end() || unlike.contains(index)) continue;
      const long rows = row - group->second.row, columns = cell.column - group->second.column;
      if (rows == 0 && columns == 0) continue;
      const std::string own = Edited(ShiftReferences(group->second.text, rows, columns), edit);
      if (own != ShiftReferences(editedTexts.at(group->first), rows, columns))
        unlike.emplace(index);
    }
  UnshareGroups(sheet, unlike, account);
}

bool MovesWholeRows(const SheetEdit& edit) {
  const auto* one = std::get_if<StructuralEdit>(&edit);
  return !one ||
         (one->area.IsWholeRows() && (one->shift == Shift::Down || one->shift == Shift::Up));
}

FormulaFollower::FormulaFollower(std::span<const std::unique_ptr<SheetModel>> sheets,
                                 const SheetEdit& edit, std::string_view editedName,
                                 std::span<const DeletedTableColumns> deleted,
                                 const Shortcuts& shortcuts)
    : sheets_(sheets),
      follower_(std::make_unique<Follower>(edit, editedName, deleted, shortcuts)) {}

FormulaFollower::~FormulaFollower() = default;

void FormulaFollower::Charge(ModelAccount& account) {
  std::uint64_t bytes = 0;
  for (const auto& sheet : sheets_) bytes += follower_->Plan(*sheet);
  if (bytes) account.Charge(bytes);
}

void FormulaFollower::Follow() {
  for (const auto& sheet : sheets_) follower_->Visit(*sheet);
}

}  // namespace platform::excel
