// Knobwork, the Excel menu and workflow library: an in-process library loaded into Excel, with one
// public class, "Knobwork.Contact", which the system's Excel add-in workbook creates. Install and
// Uninstall stand for the library's self-registration and its removal (regsvr32 and regsvr32 /u),
// the factory given to the class registry for its class object; CanUnloadNow says whether the
// library may go (no instance alive).
//
// Each Excel loads the library into itself, so each Excel has a Knobwork of its own: on this
// platform a process "Knobwork" for each, whose App.Path is the program folder, holding that
// Excel's library state, texts, ERP session and hidden form. A Contact that code running in an
// Excel makes (the add-in's macros and handlers, which name their Excel as the host) belongs to
// that Excel's Knobwork; what one Excel's Knobwork keeps (the Excel in use, the delete toggle and
// its timer, the new-workbook dialog and its answer) is never another Excel's. That Knobwork lives
// from the first Contact made there until its Excel quits; a Contact made there after that starts
// it afresh. Contacts made outside any Excel (by a program, or a test) share a Knobwork of their
// own, which lives until the machine's last Excel quits.
#pragma once

#include <memory>
#include <string_view>

namespace platform::excel {
class Application;
}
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

// The running Knobwork loaded into that Excel (none: the one of the Contacts made outside any
// Excel), or a new one.
std::shared_ptr<platform::system::Process> KnobworkProcess(
    platform::system::Machine& machine,
    const std::shared_ptr<platform::excel::Application>& excel = nullptr);
// The same when it runs; else null, and nothing is started.
std::shared_ptr<platform::system::Process> RunningKnobwork(
    platform::system::Machine& machine,
    const std::shared_ptr<platform::excel::Application>& excel = nullptr);

}  // namespace knobwork
