// Records of a text file read as the Basic runtime's `Input #` reads them, a fixed number of text
// fields each: blanks before a field are skipped; a field ends at a comma or at the end of a line;
// a field that begins with a double quote runs to the next double quote (not part of the field),
// and what follows it up to the comma or the line end is passed over. Fields do not keep to lines:
// a line with more fields spills into the next record, one with fewer takes the next line's.
//
// The logs the maintenance programs write are read this way. Their writers put a field that holds
// a comma in double quotes (InputRecordLine), so it reads back whole; the lines of older logs,
// unquoted, read as they always did.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// The records of the text, `fields` fields each, in order. A last record that the text ends
// before completing has its missing fields empty.
std::vector<std::vector<std::string>> ReadInputRecords(std::string_view text, std::size_t fields);

// One record as a line (without its line end) that ReadInputRecords reads back field for field:
// the fields joined by ",", a field that holds a comma or a line end in double quotes, every
// other field as it is (so a line of plain fields is what it always was). A field that holds a
// double quote as well cannot be read back whole; the logs' fields (dates, names, paths,
// captions) hold none.
std::string InputRecordLine(std::initializer_list<std::string_view> fields);

}  // namespace common
