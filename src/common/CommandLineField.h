// Cutting the "@"-ended fields of a program's command line (Command$), one after the other from the
// start, as the programs started with such a line (Papermint, Toolhaven) do:
//
//   Qarn@SetTemplate@C:\Temp\Offer.dot@1@12@0@17@100@1@
//
// Fields are taken exactly as they stand, blanks included. Positions in the line are 16-bit, as
// the start-up procedures keep them: an "@" beyond character 32,766 is an overflow (6). A field
// without its "@" is an invalid procedure call (5), as cutting with a length of less than nothing
// is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace common {

// The field that begins at `position` (1-based) and ends before the next "@"; `position` moves to
// the character after that "@".
std::string CutField(std::string_view text, std::int16_t& position);

}  // namespace common
