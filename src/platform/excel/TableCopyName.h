// The name a table takes when its sheet is copied. Excel appends the first number from 2 that
// makes a name no table or defined name has ("Records" -> "Records2", then "Records3"), the
// table's name cut at a whole character so that the number keeps within a name's 255 units.
//
// A table's name never reads as a cell (Excel refuses "Tbl2" or "XFD2" for a table as for any
// name, and a formula "Tbl2[Qty]" would read as the cell TBL2), but a number appended to an
// accepted name can make one: "Tbl", "T", "Qty" and "XFD" give cells, "R1C0" gives "R1C02" in
// R1C1 notation. There the number goes after an underscore ("Tbl_2", "T_2", "R1C0_2"), which no
// cell's name holds, so the copy's name is still the original's followed by its copy's number.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform::excel {

// `name` cut at a whole character so that it keeps within `most` UTF-16 units with `suffix` after
// it, as the names of copies (sheets' and tables') are cut.
std::string CutForSuffix(std::string_view name, const std::string& suffix, std::size_t most);

// The copy's name for the table `original`: the first of the names above that `claim` takes,
// where `claim` says whether a name is free (no table's or defined name's, without regard to
// letter case) and, if so, keeps it for this copy.
std::string CopiedTableName(std::string_view original,
                            const std::function<bool(const std::string&)>& claim);

}  // namespace platform::excel
