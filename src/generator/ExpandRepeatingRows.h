// Table rows for the repeating fields of a document made for all records, before any form field is
// filled. A repeating field is a text form field alone in a cell of the second row of a table; its
// name is its bookmark's, the name under which the ERP sends its values and that row 0 of
// RepeatingBlocks holds. Every table whose second row shows repeating fields gets that row as
// many times as the field with the most records needs; the fill then meets the copies' form
// fields in document order and gives each the next value of its name.
#pragma once

#include "platform/automation/Variant.h"

namespace platform::system {
class Process;
}
namespace platform::word {
class Document;
}

namespace generator::ApplicationSpecificStorage {

// Nothing at all (not even the selection) when RepeatingBlocks holds no table or its first field
// name is "". Else, with count and block per table of the document, starting at 0:
//  1. matching: for each column j of RepeatingBlocks, the document's window selection goes to the
//     bookmark of row 0 (a name that is no bookmark, or a bookmark outside every table, is passed
//     over); in the table that holds the bookmark, a row-2 cell whose text less its end-of-cell
//     mark is the bookmark's text exactly makes the column's record count (row 2) the table's
//     count when it is larger, and j its block; the lowest column wins a tie;
//  2. repeating, table by table in order, when count >= 2: the selection to block's bookmark, its
//     row selected and copied, and count - 1 times the window events let run and the row pasted.
// A field is matched only against its own table: by text alone, a second table whose row 2 shows
// the same text (two tables with a "Quantity" column) would repeat the first table's row once more
// and leave its copies to the missing-value text.
// Reading a cell that does not exist is no match; any other failing Word call is passed over (a
// table whose row cannot be selected or copied is left as it is, a failing paste is skipped).
// The events let run may end the process (Cancel).
void ExpandRepeatingRows(platform::system::Process& process, platform::word::Document& document,
                         const platform::automation::Variant& RepeatingBlocks);

}  // namespace generator::ApplicationSpecificStorage
