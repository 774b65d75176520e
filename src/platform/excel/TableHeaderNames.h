// The names a table's columns take from its header cells once some of them are written, as Excel
// names them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::excel {

// `columns` are the columns' names as they stand, `written` the text each header cell shows once
// written (nullopt for a cell not written). A cell not written keeps its column's name; a written
// one is named by its text, left to right: a name another column has (without regard to letter
// case) takes the first number from 2 that makes it unique ("P1" beside "P1" is "P12"), and an
// empty text is "Column" with the first number from 1 that does ("Column1").
std::vector<std::string> HeaderColumnNames(const std::vector<std::string>& columns,
                                           const std::vector<std::optional<std::string>>& written);

}  // namespace platform::excel
