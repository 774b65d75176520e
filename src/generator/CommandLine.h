// The command line the ERP side starts Papermint with: nine fields, each ended by "@", cut one
// after the other from the start of the argument text; what follows the ninth "@" is ignored.
//
//   Qarn@SetTemplate@C:\Temp\Offer.dot@1@12@0@17@100@1@
//   0    1           2                  3 4  5 6  7   8
//
// Fields are taken exactly as they stand, blanks included. Positions in the argument text are
// 16-bit, as the start-up procedure keeps them: an "@" beyond character 32,766 is an overflow (6).
// A field without its "@" is an invalid procedure call (5), as cutting with a length of less than
// nothing is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace generator {

// The field that begins at `position` (1-based) and ends before the next "@"; `position` moves to
// the character after that "@".
std::string CutField(std::string_view text, std::int16_t& position);

// A number field: the number at its start read with "." as the decimal point whatever the regional
// settings (blanks skipped, 0 when there is none), rounded half to even into 32 bits; 6 when it
// does not fit.
std::int32_t ReadNumberField(std::string_view field);

}  // namespace generator
