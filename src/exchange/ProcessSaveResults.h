// ProcessSaveResults: what follows a workbook save that ran to its end. It brings the saved
// workbook (the state's SavedWorkbook, set by the caller first) in line with what the ERP did and
// fills the error list. `messages` and `records` are the save's two outputs: Empty when the ERP
// refused nothing, else an array of the ERP's texts and an array of the refused records' numbers,
// both from 0; record n is value position n - 1 of RecordSheetNames and RecordRows. Reports
// nothing: a step that fails is passed over. Returns whether the list has lines; the caller shows
// the list then, or unloads it.
//
//  1. The rows of the records the ERP refused and of those the save kept back (HeldBackRecords)
//     noted, and the rows whose records were sent flagged for deletion (RecordDestroyFlags).
//  2. The saved workbook's Names read once, as the rows stand before anything is deleted:
//     "QarnDestroy" marks, "QarnRows" blocks (by each row they hold), "QarnSubGroup" Names (by
//     their last row) and field Names (by their first cell). Of two blocks or sub-groups on one row
//     the first in the workbook's Name order counts.
//  3. Each mark, in the workbook's Name order: a mark on one whole row that was refused or kept
//     back keeps its row and its strike-through. A mark on one whole row whose record was sent
//     flagged is carried out: a row whose block holds one record now (2 rows), or that lies in no
//     block, is emptied (the whole row's values, strike-through off) and its mark deleted; it
//     stays. A row of a larger block is deleted, the rows below moving up, and its mark with it; a
//     "QarnSubGroup" Name ending on it is made longer first by the adjacent rows deleted from it
//     down, so that it keeps its number of rows. The rows of a sheet go together, in one edit;
//     rows Excel refuses to delete together are tried run by run, then row by row. A row Excel
//     refuses to delete alone (part of an array, a table's header) stays with its mark and still
//     counts as a row of its block: the marks are weighed again on the rows that went, so that a
//     later mark of that block deletes its row rather than emptying it, exactly as deleting the
//     rows one by one in the Names' order would; rows are emptied last. Any other mark
//     (a heading row, a column, several rows, a row no record was read from) is left exactly as it
//     is: the ERP deleted nothing for it, so neither does the sheet.
//  4. The lines, each on its row as it stands after the rows this save deleted above it on that
//     sheet: the records kept back, with why; one per ERP message, the message, and the value
//     position as the line's Tag (a record outside the arrays gives a line without a row); one per
//     mark left undone (text 1121). With lines, the list is loaded hidden into the topmost band
//     without taking the focus, emptied and filled.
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

bool ProcessSaveResults(CellbarrowState& state, platform::system::Process& process,
                        const platform::automation::Variant& messages,
                        const platform::automation::Variant& records);

}  // namespace exchange::GeneralFunctions
