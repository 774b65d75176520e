// The add-in's RemoveQarnGroupExpansion: every filled row group of a workbook collapsed back to the
// rows its template had, so that the next fill starts from the template's rows, as the first did.
//
// The rule is the fill's, read backwards. A row group is a workbook Name "QarnGroup" & n over whole
// rows of one sheet: header rows (the group-by fields), the record row, the closing row. Before it
// fills a group, the workbook fill records the group's height as a Number document property named
// like the group ("QarnGroup0" = 4). The fill then writes the first record into the record row and
// inserts every further row below it, inside the group: the other records, and for each new
// group-by value a separator row and copies of the header rows. The header rows, the record row
// and the closing row keep their places; the group Name grows around what was inserted. So a group
// over rows first..last whose recorded height is h is collapsed by:
//  - deleting the Names that only describe filled rows and lie in the group: sub-group blocks
//    ("QarnSubGroup"), rows blocks ("QarnRows") and deletion marks ("QarnDestroy", their rows'
//    strikethrough switched off first);
//  - emptying the cells of the field Names that stay in the group (one cell each, named with
//    letters and digits only): the fill wrote the first record and the first group-by values
//    there; their formats stay;
//  - deleting rows first + h - 1 .. last - 1, so the closing row follows the record row again and
//    the group Name ends where the template's did: first .. first + h - 1.
// A group without the property was never filled and is left as it is, and so is a workbook whose
// groups have none. A group already at its height keeps its rows (its cells are still emptied).
//
// Before anything changes, every filled group is checked: its height must be at least its
// template's, and no other Name (a field, a filter cell, another group, a Name of the user) may lie
// wholly in the rows to be deleted. When one cannot be placed so, the workbook is left unchanged
// and 1004 is raised, naming the group and the Name, which reaches the macro's caller as Excel's
// error. A field's cell or the inserted rows that Excel refuses to change (part of an array) end
// the collapse with Excel's refusal, the cells named after its words ("... (Customers!B3)").
#pragma once

namespace platform::excel {
class Workbook;
}

namespace outside {

// Collapses every filled row group of the workbook, as above.
void RemoveGroupExpansion(platform::excel::Workbook& workbook);

}  // namespace outside
