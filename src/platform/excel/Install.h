// Makes Excel available on a Machine: registers "Excel.Application" with the class registry, so
// that CreateObject starts a new Excel and GetObject(, "Excel.Application") finds a running one.
#pragma once

namespace platform::system {
class Machine;
}

namespace platform::excel {

inline constexpr const char* kExcelProgId = "Excel.Application";

void Install(system::Machine& machine);

}  // namespace platform::excel
