// Names that read as a cell reference, which Excel refuses as a defined name (Word takes them as
// bookmarks): "A1" to "XFD1048576" in A1 notation, and in R1C1 notation "R", "C", "RC", "R5",
// "C7", "R5C7", "RC7" and "R5C" with rows and columns on the sheet, letters in any case.
#pragma once

#include <string_view>

namespace platform::office {

inline constexpr long kSheetRows = 1048576;
inline constexpr long kSheetColumns = 16384;

bool ReadsAsCellReference(std::string_view name);

}  // namespace platform::office
