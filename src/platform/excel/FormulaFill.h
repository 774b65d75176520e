// A formula written over a range through the object model (Range.Formula), as a program fills a
// column down: each cell gets the formula written for the range's first cell with its relative
// references moved as far as the cell stands from it.
//
// A column's cells hold one formula between them (HeldFormula, Cell.h), written for the column's
// first row, whatever it names. A formula that reads alike as a text written for another row
// (CellFormula::row: every row of its own sheet moved) and as filled down is held so; one that
// fixes a row ("$2"), names another sheet's rows or runs off the sheet further down is held as a
// text filled down (CellFormula::filled), each cell moving only its relative rows. Cells that read
// as the cell above moved down to them join its formula, as a spreadsheet groups a column written a
// cell at a time, so that it costs what the column filled at once costs. A formula naming only its
// own row (and whole columns) is plain (PlainRows.h): the rows it is written in stay known as
// plain. A new one that is not makes a run of the marks instead. Either way the first structural
// edit after the fill visits no more rows than any later one.
#pragma once

#include <string_view>

#include "platform/excel/CellAddress.h"
#include "platform/excel/SheetModel.h"
#include "platform/excel/Shortcuts.h"

namespace platform::excel {

// Gives every cell of `area` the formula `formula` (its text without "="), written for the area's
// top left cell; their values go. Shared formulas among the cells are the caller's to take apart
// first. Without `shortcuts.filledColumnsHeldOnce`, each cell gets its text as its own.
void FillFormula(SheetModel& sheet, const Area& area, std::string_view formula,
                 const Shortcuts& shortcuts);

}  // namespace platform::excel
