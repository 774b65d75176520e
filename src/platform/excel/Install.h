// Makes Excel available on a Machine: registers "Excel.Application" with the class registry, so
// that CreateObject starts a new Excel and GetObject(, "Excel.Application") finds a running one.
#pragma once

#include <memory>

namespace platform::system {
class Machine;
}

namespace platform::excel {

inline constexpr const char* kExcelProgId = "Excel.Application";

void Install(system::Machine& machine);

class Application;

// The application that unqualified Excel calls reach: the running Excel, else a new one (as
// CreateObject starts it: 429 on a machine without Excel).
std::shared_ptr<Application> GlobalApplication(system::Machine& machine);

// An Excel the user starts from the desktop: started as CreateObject starts one, then shown and
// left to the user (Visible, UserControl). 429 on a machine without Excel.
std::shared_ptr<Application> StartUsersExcel(system::Machine& machine);

}  // namespace platform::excel
