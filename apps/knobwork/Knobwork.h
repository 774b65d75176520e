// Knobwork, the Excel menu and workflow library: an in-process library loaded into Excel, with one
// public class, "Knobwork.Contact", which the system's Excel add-in workbook creates. Install and
// Uninstall stand for the library's self-registration and its removal (regsvr32 and regsvr32 /u),
// the factory given to the class registry for its class object; CanUnloadNow says whether the
// library may go (no instance alive).
//
// The library's code runs in a process of its own on this platform, "Knobwork", whose App.Path is
// the program folder: it holds the library's state, texts and hidden form. It lives while Excel
// keeps the library loaded: from the first Contact made until the machine's last Excel quits. A
// Contact made after that starts the library afresh.
#pragma once

#include <memory>
#include <string_view>

namespace platform::system {
class Machine;
class Process;
}  // namespace platform::system

namespace knobwork {

inline constexpr std::string_view kExeName = "Knobwork";
inline constexpr std::string_view kLibraryFile = "Knobwork.dll";

// Registers the class (ProgID, class id, the library in the program folder) and gives the machine
// its code. Installing again changes nothing.
void Install(platform::system::Machine& machine);
// Removes the registration: the class can no longer be created (429).
void Uninstall(platform::system::Machine& machine);
// True when no instance made on this machine is alive.
bool CanUnloadNow(platform::system::Machine& machine);

// The library's running process, or a new one.
std::shared_ptr<platform::system::Process> KnobworkProcess(platform::system::Machine& machine);

}  // namespace knobwork
