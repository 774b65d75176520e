// ProcessSaveResults: what follows a workbook save that reached the ERP. It brings the saved
// workbook (the state's SavedWorkbook, set by the caller first) in line with what the ERP did and
// fills the error list from the ERP's refusals. `messages` and `records` are the save's two
// outputs: Empty when the ERP refused nothing, else an array of the ERP's texts and an array of the
// refused records' numbers, both from 0; record n is value position n - 1 of RecordSheetNames and
// RecordRows. Reports nothing: a step that fails is passed over. The caller shows or unloads the
// error list.
//
//  1. With messages: the error list loaded hidden and put into the topmost band without taking
//     the focus; the rows of the refused records noted.
//  2. The saved workbook's Names read once, as the rows stand before anything is deleted:
//     "QarnDestroy" marks, "QarnRows" blocks (by each row they hold), "QarnSubGroup" Names (by
//     their last row) and field Names (by their first cell). Of two blocks or sub-groups on one row
//     the first in the workbook's Name order counts.
//  3. Each mark, in the workbook's Name order: a refused row keeps its mark and its strike-through.
//     A row whose block holds one record now (2 rows), or that lies in no block, is emptied (the
//     whole row's values, strike-through off) and its mark deleted; it stays. A row of a larger
//     block is deleted, the rows below moving up, and its mark with it; a "QarnSubGroup" Name
//     ending on it is made one row longer first, so that it keeps its number of rows.
//  4. With messages: the list emptied and one line per message: the record's sheet and its row as
//     it stands after the rows this save deleted above it on that sheet, the message, and the
//     value position as the line's Tag; a record outside the arrays gives a line without a row.
//  5. A field Name on a deleted row is defined again on the cell that moved up into its place.
//
// Every comparison is made on the rows as they stood before the first deletion, and each mark is
// found by its own Name, which moves with its row: a row whose deletion the ERP refused is never
// deleted, however many rows above it go, and only the Names of deleted rows are defined again.
#pragma once

#include "exchange/CellbarrowState.h"
#include "platform/automation/Variant.h"

namespace platform::system {
class Process;
}

namespace exchange::GeneralFunctions {

void ProcessSaveResults(CellbarrowState& state, platform::system::Process& process,
                        const platform::automation::Variant& messages,
                        const platform::automation::Variant& records);

}  // namespace exchange::GeneralFunctions
