// Conjunctor, the library of the condition joiner control: it registers its one class,
// "Conjunctor.UserControl1", on the machine. Install and Uninstall stand for the library's
// self-registration and its removal (regsvr32 and regsvr32 /u), the factory given to the class
// registry for its class object; CanUnloadNow says whether the library may go (no instance alive).
//
// The control is made in the process of the form that hosts it; its text loader reads the
// language libraries under the folder it was installed in (the program folder).
#pragma once

#include <string_view>

namespace platform::system {
class Machine;
}

namespace conjunctor {

inline constexpr std::string_view kProgId = "Conjunctor.UserControl1";
inline constexpr std::string_view kClassId = "{192B9EA1-D526-4F6E-9331-7FDA65EFD6BF}";
// The default dual interface _UserControl1 and the event interface __UserControl1.
inline constexpr std::string_view kInterfaceId = "{F66C0FF8-2102-4B04-9CBA-7B8A7BF1AE69}";
inline constexpr std::string_view kEventInterfaceId = "{69E10497-9B7F-4C0B-8403-F85BE6B9E4A5}";
inline constexpr std::string_view kTypeLibraryId = "{1EC1405A-28CA-4F30-AEF1-35AFDDEB6483}";
inline constexpr std::string_view kLibraryFile = "Conjunctor.ocx";

// Registers the class (ProgID, class id, the library in the program folder) and gives the machine
// its code. Installing again changes nothing.
void Install(platform::system::Machine& machine);
// Removes the registration: the class can no longer be created (429).
void Uninstall(platform::system::Machine& machine);
// True when no instance made on this machine is alive.
bool CanUnloadNow(platform::system::Machine& machine);

}  // namespace conjunctor
