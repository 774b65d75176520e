// Array formulas under structural edits. An array formula fills its cells as one: Excel refuses
// an insert or delete that would change part of it (cells inserted inside it, some of its cells
// deleted or moved and the others not) and lets through one that moves it whole or deletes it
// whole. A dynamic array (a cell marked with the file's cell metadata) spills anew wherever it
// stands, so edits through it go through.
#pragma once

#include <optional>
#include <string>

#include "platform/excel/Reference.h"
#include "platform/excel/SheetModel.h"

namespace platform::excel {

// The cells the array formula of the cell at (row, column) fills; nullopt when the cell holds
// none (or a dynamic array).
std::optional<Area> ArrayArea(const SheetModel& sheet, long row, long column);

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
