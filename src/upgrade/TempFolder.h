// The temporary folder, where a conversion keeps its safety copy of the template.
#pragma once

#include <string>

namespace platform::system {
class Machine;
}

namespace upgrade::modGeneral {

// The machine's temporary folder with its trailing "\", read into a buffer of 256 characters: a
// folder whose path does not fit there (the terminating zero included) gives "", as does a
// machine that reports none.
std::string GetTempFolder(platform::system::Machine& machine);

}  // namespace upgrade::modGeneral
