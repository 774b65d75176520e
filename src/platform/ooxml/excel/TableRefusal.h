// Which structural edits Excel refuses for the tables of the edited sheet. A table's cells move
// together: an edit goes through when each table it reaches goes, moves or grows whole, and is
// refused when it would shift part of one.
//
//  - Cells shifted (down, up, right or left) inside part of a table's columns (rows, for a shift
//    right or left) are refused: they would tear its records apart. Whole rows and whole
//    columns always span a table.
//  - Inserted across a table's columns: above it the table moves down; inside it (below its
//    header) it grows by the rows inserted, as inserted records; the same for columns.
//  - Deleted across a table's columns: above it the table moves up; all of it, and it goes;
//    records of it, and it shrinks. A table keeps its header and totals rows as long as it
//    stands: deleting one of them without the whole table is refused. Deleting all its records
//    keeps one empty record under the header, as Excel keeps it; a table with a totals row has
//    no place for it there, so deleting all its records is refused.
//  - Columns deleted across all of a table's rows leave the table's other columns; all of them,
//    and it goes.
//  - An insert that would push a table past the sheet's last row or column is refused as Excel
//    refuses nonblank cells falling off the sheet.
#pragma once

#include <string>

#include "platform/excel/Reference.h"
#include "platform/ooxml/excel/SheetTables.h"

namespace platform::ooxml::excel {

// Excel's text (1004) for the first table of the sheet that the edit would shift in part or
// push off the sheet; empty when it refuses none.
std::string TableRefusal(const KeptSheet& sheet, const platform::excel::SheetEdit& edit);

}  // namespace platform::ooxml::excel
