// A GUID as a name: the safety copy of a template is named by one.
#pragma once

#include <string>

namespace platform::system {
class Machine;
}

namespace upgrade::modCreateGUID {

// A new GUID of the machine as 32 upper-case hexadecimal digits without braces, dashes or blanks:
// the first field as 8 digits, the second and third as 4 each, then the last field's eight bytes
// in their stored order as 2 each, every piece padded with leading "0". "" when the machine makes
// no GUID.
std::string CreateGUID(platform::system::Machine& machine);

}  // namespace upgrade::modCreateGUID
