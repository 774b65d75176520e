// Records of a text file read as the Basic runtime's `Input #` reads them, a fixed number of text
// fields each: blanks before a field are skipped; a field ends at a comma or at the end of a line;
// a field that begins with a double quote runs to the next double quote (not part of the field),
// and what follows it up to the comma or the line end is passed over. Fields do not keep to lines:
// a line with more fields spills into the next record, one with fewer takes the next line's.
//
// The logs the maintenance programs write are read this way; their fields are not quoted, so a
// comma inside one moves the rest of the line on by a column.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// The records of the text, `fields` fields each, in order. A last record that the text ends
// before completing has its missing fields empty.
std::vector<std::vector<std::string>> ReadInputRecords(std::string_view text, std::size_t fields);

}  // namespace common
