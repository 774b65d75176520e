// Array formulas under edits and copies. An array formula fills its cells as one: Excel refuses
// an insert or delete that would change part of it (cells inserted inside it, some of its cells
// deleted or moved and the others not) and lets through one that moves it whole or deletes it
// whole; so too a write (a value, a formula, a clear, a paste) into some of its cells and not
// the others, and a copy of some of them. A dynamic array (a cell marked with the file's cell
// metadata) spills anew wherever it stands, so edits through it go through.
//
// A copy of an array formula is an array formula of the same size: its first cell keeps the
// formula and its kind (a dynamic array its metadata too), the other cells their values.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/excel/Reference.h"
#include "platform/excel/SheetModel.h"

namespace platform::excel {

// The cells the array formula of the cell at (row, column) fills; nullopt when the cell holds
// none (or a dynamic array).
std::optional<Area> ArrayArea(const SheetModel& sheet, long row, long column);

// Excel's words (1004) for a change of part of an array formula.
inline constexpr const char* kPartOfArrayText = "You can't change part of an array.";

// Raises 1004 kPartOfArrayText when one of `areas` holds some cells of one of the sheet's array
// formulas (a multi-cell one, not a dynamic array) and not all of them: asked before cells are
// written, cleared, pasted over or copied, so that nothing changes. Looks at the sheet's arrays
// only, not at its cells.
void RefusePartOfArray(const SheetModel& sheet, std::span<const Area> areas);

// The file attributes a copy of the formula of the cell (row, column) keeps, taken with the
// cells of `copied`: an array formula's (its kind and the cells it fills, a dynamic array's cut
// to what `copied` holds of them); none for any other formula, whose copy stands on its own.
std::string CopiedFormulaAttributes(const CellFormula& formula, long row, long column,
                                    const Area& copied);

// Before the cells of `area` are replaced by copies: the sheet's list of arrays forgets those
// starting among them, so that the copies' arrays are listed once.
void ForgetArrayFormulas(SheetModel& sheet, const Area& area);
// A copied cell put down at (row, column): when it holds an array formula, the formula fills as
// many cells from there as at its source, and the sheet lists it with its arrays.
void PlaceArrayFormula(SheetModel& sheet, CellFormula& formula, long row, long column);

// Whether the edit of the area's sheet would change only part of it: insert cells inside it, or
// delete or move some of its cells and not the others.
bool ChangesPartOf(const Area& area, const SheetEdit& edit);

// Excel's words when the edit of the sheet would change part of one of its array formulas;
// empty when it changes none.
std::string ArrayRefusal(const SheetModel& sheet, const SheetEdit& edit);

// After the edit moved the sheet's cells: its list of array formulas moved with them, without
// those the edit deleted and those whose cell no longer holds one.
void FollowArrayFormulas(SheetModel& sheet, const SheetEdit& edit);

}  // namespace platform::excel
