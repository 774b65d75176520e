#include "platform/excel/FormulaFollowing.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/automation/Text.h"
#include "platform/excel/FormulaEdits.h"
#include "platform/excel/FormulaText.h"

namespace platform::excel {
namespace {

// A cell's array formula names the cells it fills (`ref`), which move with the edit.
void FollowArrayRange(CellFormula& formula, const SheetEdit& edit) {
  const std::string_view ref = FileAttribute(formula.fileAttributes, "ref");
  if (ref.empty()) return;
  const auto moved = EditAreaList(ref, edit);
  if (!moved || moved->empty()) return;
  const std::size_t at = static_cast<std::size_t>(ref.data() - formula.fileAttributes.data());
  formula.fileAttributes.replace(at, ref.size(), *moved);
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

// The formula of the cell of `row` that the edit takes to `after`, as it reads there; whether it
// is plain (see RowData::plainFormulas).
bool Follow(CellFormula& formula, long row, long after, const FormulaEdit& edit) {
  if (edit.onEditedSheet) FollowArrayRange(formula, edit.edit);
  bool edited = false;
  if (formula.row != 0 && formula.row != row) {
    std::string moved = MoveRows(formula.text, row - formula.row);
    if ((edited = EditFormulaInPlace(moved, edit))) formula.text = std::move(moved);
  } else {
    edited = EditFormulaInPlace(formula.text, edit);
  }
  if (edited) {
    formula.row = static_cast<std::int32_t>(after);
  } else {
    // The text still reads as it did: written for where the cell stood, it is for where it goes.
    formula.row = static_cast<std::int32_t>(formula.row == 0 ? after : formula.row + after - row);
  }
  return formula.fileAttributes.empty() && NamesOnlyItsRow(formula.text, formula.row);
}

class Follower {
 public:
  Follower(const SheetEdit& edit, std::string_view editedName,
           std::span<const DeletedTableColumns> deleted)
      : edit_(edit),
        editedName_(editedName),
        deleted_(deleted),
        editedId_(EditedSheet(edit)),
        wholeRows_(MovesWholeRows(edit)) {}

  void Visit(SheetModel& sheet) const {
    const bool edited = sheet.id() == editedId_;
    const FormulaEdit edit{edit_, editedName_, edited, deleted_};
    // Plain formulas name no other sheet and no table's columns: only the edit's own deleted
    // columns, or cells moving apart from their rows, can change them.
    const bool marksHold = sheet.plainFormulasMarked && deleted_.empty() && (!edited || wholeRows_);
    const bool marking = !edited || wholeRows_;
    for (auto& [row, data] : sheet.rows()) {
      if (marksHold && data.plainFormulas) continue;
      bool plain = true;
      for (Cell& cell : data.cells) {
        if (!cell.extras) continue;
        Area at = Area::Cell(row, cell.column);
        if (edited && !AdjustArea(at, edit_)) continue;  // the edit deletes it
        const FormulaEdit here = InOwnTable(edit, at.top, at.left);
        if (auto& v = cell.extras->validation) {
          EditFormulaInPlace(v->formula1, here);
          EditFormulaInPlace(v->formula2, here);
          plain = false;
        }
        if (auto& f = cell.extras->formula) plain = Follow(*f, row, at.top, here) && plain;
      }
      data.plainFormulas = marking && plain;
    }
    sheet.plainFormulasMarked = marking;
  }

 private:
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
      if (!f || FileAttribute(f->fileAttributes, "t") != "shared") continue;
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
                    std::string_view editedName, std::span<const DeletedTableColumns> deleted) {
  const Follower follower(edit, editedName, deleted);
  for (const auto& sheet : sheets) follower.Visit(*sheet);
}

}  // namespace platform::excel
