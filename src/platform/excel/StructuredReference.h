// A structured reference's bracketed part as its table loses columns: "[Qty]", "[@Qty]",
// "[[#This Row],[Qty]]", "[[#Headers],[Qty]:[Price]]", "[@[Qty]:[Price]]" (a column's name may
// take "'" before "[", "]", "#" and "'", which it then holds as they are).
//
// As Excel rewrites it once a column of the table is deleted: a reference naming a deleted
// column on its own reads "#REF!" whole; a range of columns that loses an end shrinks to the
// columns left between its ends, and reads "#REF!" when none is left; a range that loses columns
// inside only, and what names no deleted column ("[#All]", "[]", "[@]"), stay as written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/excel/TableColumns.h"

namespace platform::excel {

// `brackets` (from "[" to its closing "]") after `table` lost its deleted columns: nullopt when
// it is unchanged, "" when the whole reference reads "#REF!", else its new text.
std::optional<std::string> FollowDeletedColumns(std::string_view brackets,
                                                const DeletedTableColumns& table);

// `brackets` after the columns of `table` took new names: every column it names by an old name
// named by the new one (escaped as a column's name must be); nullopt when it names none of them.
std::optional<std::string> RenameColumns(std::string_view brackets,
                                         const RenamedTableColumns& table);

}  // namespace platform::excel
