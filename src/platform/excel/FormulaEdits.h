// Formulas and lists of areas as they follow a structural edit: every reference to a place on the
// edited sheet is moved, grown or shrunk as AdjustArea moves that place, whatever sheet the text
// stands on (a cell's formula, a Name's, a validation's or a conditional format's, a table's or a
// chart's range in a file part).
//
// A reference names the edited sheet when it is unqualified and the text stands on that sheet, or
// when its sheet prefix ("Data!", "'My Data'!") names it, without regard to letter case. A 3D
// reference ("Jan:Mar!B2") follows an edit only when both of its ends are the edited sheet, as an
// edit of one sheet inside it leaves it alone. "$" stays with the row or column it fixes: fixed or
// relative, a reference keeps naming the same cells, and a range written bottom up or right to
// left is written top left to bottom right once it moves ("$H10:I$2" reads "$H$3:I11" after a
// row inserted above it), as Excel writes it. A reference whose cells are all gone becomes "#REF!"
// (after its sheet prefix, if it had one). Texts in quotes, names, functions and other
// workbooks' references ("[1]Data!A1") are left as they are.
//
// Structured references follow the edited sheet's tables' columns: the edited sheet's file record
// tells the workbook, before anything follows the edit, which of its tables' columns the edit
// deletes (FileData::DeletedColumns), and the FormulaEdit carries that list to every text that
// follows the edit, on any sheet, so that a reference naming a deleted column ("Records[Qty]",
// "Records[[#This Row],[Qty]]") reads "#REF!" and a range of columns that loses an end shrinks
// (see StructuredReference.h). Unqualified ones ("[@Qty]") name the table their text stands in,
// which only a table's own column formulas say (`ownTable`).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/excel/Reference.h"
#include "platform/excel/TableColumns.h"

namespace platform::excel {

struct FormulaEdit {
  const SheetEdit& edit;
  std::string_view editedSheet;  // the edited sheet's name
  // Whether the text stands on the edited sheet, so that its unqualified references name it.
  bool onEditedSheet = false;
  // The edited sheet's tables' columns that the edit deletes.
  std::span<const DeletedTableColumns> deletedColumns = {};
  // The table whose columns' formulas the text is one of (its calculated or totals formulas),
  // which its unqualified structured references name; empty for any other text.
  std::string_view ownTable = {};
};

// Whether a text may name something the edit moves or deletes: a place on the edited sheet, or a
// deleted table column. A text that cannot is left without being read.
bool MayFollowEdit(std::string_view text, const FormulaEdit& edit);

// The formula (with or without its leading "=") after the edit; nullopt when no reference in it
// changed, which is what most formulas answer, without a copy.
std::optional<std::string> EditFormula(std::string_view formula, const FormulaEdit& edit);

// The same edit made to the formula itself, which is what a workbook's own texts take: within
// its buffer where the result fits, else into one buffer of exactly the result's size, so that
// an edit of many long formulas holds no more than one extra copy of one of them at a time and
// leaves each no larger than its text. False, the text untouched, when no reference changed.
bool EditFormulaInPlace(std::string& formula, const FormulaEdit& edit);

// The formula with every sheet prefix that names the sheet `from` naming `to` instead (quoted
// where it must be; either end of a 3D reference), as Excel rewrites formulas when a sheet is
// renamed or copied with others; nullopt when none names it.
std::optional<std::string> RenameSheetIn(std::string_view formula, std::string_view from,
                                         std::string_view to);

// The formula with every reference to the table `from` ("Records[Total]", "Records[[#This
// Row],[Key]]", "ROWS(Records)") naming the table `to` instead, as Excel rewrites the formulas of
// a sheet copied with its table; nullopt when none names it. Names of sheets, functions,
// columns and other workbooks' names stay, and so does a cell spelled as the table ("TBL2" where
// a file named a table "Tbl2"), which Excel reads as the cell wherever no "[" follows it.
std::optional<std::string> RenameTableIn(std::string_view formula, std::string_view from,
                                         std::string_view to);

// The formula with every structured reference to a column of `table.table` naming it by its new
// name ("Records[Qty]", "Records[[#Headers],[Qty]:[Price]]"), and with `ownTable` (the text
// stands in the table, or is one of its columns' formulas) the references that name no table
// ("[@Qty]"); nullopt when none names a renamed column.
std::optional<std::string> RenameColumnsIn(std::string_view formula,
                                           const RenamedTableColumns& table, bool ownTable);

// A list of areas of the edited sheet as a file writes one ("A1:B2 D5", the `sqref` of a
// conditional format or validation; "$A$1:$C$9" of a table or filter): each area adjusted, those
// whose cells are all gone left out, and written by its corner cells as such a list takes them
// (whole rows "A8:XFD8", not "8:8"). nullopt when nothing changed; "" when every area went.
std::optional<std::string> EditAreaList(std::string_view areas, const SheetEdit& edit);

}  // namespace platform::excel
