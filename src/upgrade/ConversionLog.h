// The conversion log: "log\hisconv.log" in the program's folder, a line appended for every
// conversion done.
#pragma once

#include <string>

namespace platform::system {
class Process;
}

namespace upgrade::modGeneral {

// The program folder, "\", then "log\hisconv.log".
std::string LogFilePath(platform::system::Process& process);

}  // namespace upgrade::modGeneral
