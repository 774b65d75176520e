#include "platform/excel/FormulaFollowing.h"

#include <optional>
#include <string>
#include <utility>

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

}  // namespace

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
