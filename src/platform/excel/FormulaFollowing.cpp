#include "platform/excel/FormulaFollowing.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation/Text.h"
#include "platform/excel/FormulaEdits.h"
#include "platform/excel/FormulaText.h"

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

// The formula of the cell of `row` that the edit takes to `after`, as it reads there; how far
// right it reaches when it is plain (PlainRows.h). Without `otherRows` (Shortcuts.h) the text is
// written for the row the cell goes to, whether the edit changed it or not.
std::optional<PlainReach> Follow(CellFormula& formula, long row, long after,
                                 const FormulaEdit& edit, bool otherRows) {
  if (edit.onEditedSheet) FollowArrayRange(formula, edit.edit);
  bool edited = false;
  std::optional<std::string> asRead;  // the text as the cell shows it, when written for another row
  if (formula.row != 0 && formula.row != row) {
    asRead = MoveRows(formula.text, row - formula.row);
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
  if (!formula.fileAttributes.empty()) return std::nullopt;
  return PlainFormulaReach(formula.text, formula.row);
}

// The cell's formula followed (Follow): in place when the cell alone holds it; a formula held with
// other cells becomes the cell's own only once it changes.
std::optional<PlainReach> FollowCell(Cell& cell, long row, long after, const FormulaEdit& edit,
                                     bool otherRows) {
  if (CellFormula* sole = cell.SoleFormula()) return Follow(*sole, row, after, edit, otherRows);
  const CellFormula& held = *cell.formula();
  // A cell the edit leaves in place, whose text names nothing the edit moves, reads as it did.
  if (held.row != 0 && row == after && !MayFollowEdit(held.text, edit))
    return held.fileAttributes.empty() ? PlainFormulaReach(held.text, held.row) : std::nullopt;
  CellFormula followed = held;
  const auto reach = Follow(followed, row, after, edit, otherRows);
  if (!(followed == held)) *cell.OwnFormula() = std::move(followed);
  return reach;
}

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

  // Follows the formulas of the sheet's rows the edit may change, and marks the rows as they
  // stand once it is done.
  void Visit(SheetModel& sheet) const {
    const bool edited = sheet.id() == editedId_;
    const FormulaEdit edit{edit_, editedName_, edited, deleted_};
    const RowSpan span = PlainRowsChanged(sheet, edited);
    const bool every = span.from <= 1 && span.to >= kMaxRows;
    std::vector<std::int32_t> unknown;
    PlainReach reach = every ? PlainReach{} : UnvisitedReach(sheet, edited);
    ForVisitedRows(sheet, span, [&](long row, RowData& data) {
      for (Cell& cell : data.cells) {
        if (!cell.HasExtras()) continue;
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
          const auto formulaReach =
              FollowCell(cell, row, at.top, here, shortcuts_.textsForOtherRows);
          if (formulaReach && plain)
            reach.Add({formulaReach->named, std::max<std::int32_t>(formulaReach->held, at.left),
                       formulaReach->wholeColumns});
          plain = plain && formulaReach;
        }
        if (!plain) unknown.push_back(static_cast<std::int32_t>(at.top));
      }
    });
    sheet.plainRows().Set(std::move(unknown), reach);
  }

 private:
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
};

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

void FollowFormulas(std::span<const std::unique_ptr<SheetModel>> sheets, const SheetEdit& edit,
                    std::string_view editedName, std::span<const DeletedTableColumns> deleted,
                    const Shortcuts& shortcuts) {
  const Follower follower(edit, editedName, deleted, shortcuts);
  for (const auto& sheet : sheets) follower.Visit(*sheet);
}

}  // namespace platform::excel
