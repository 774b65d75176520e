// An in-process library's classes on a machine: each registered with the machine's class registry
// (ProgID, class id, the library's file in the program folder) and its code given as a factory,
// as the library's self-registration (regsvr32) does. The objects live in their caller's process,
// in the copy of the library loaded into the host that asks for them (ClassRegistry::CreateObject),
// or wherever the factory makes them; the machine keeps track of those alive, so the library can
// tell whether it may be unloaded.
#pragma once

#include <functional>
#include <string_view>

#include "platform/automation/ClassRegistry.h"

namespace platform::system {

class Machine;

struct LibraryClass {
  std::string_view progId;
  std::string_view classId;
  // Makes an object for a host (or none); the registration tells where the library was installed.
  automation::ClassRegistry::HostedFactory make;
};

// Registers the class and gives the machine its code. Installing again renews the registration
// only.
void InstallLibrary(Machine& machine, std::string_view libraryFile, LibraryClass libraryClass);
// Removes the registration: the class can no longer be created (429).
void UninstallLibrary(Machine& machine, std::string_view progId);
// DllCanUnloadNow: true when no object the library made on this machine is alive.
bool CanUnloadLibrary(Machine& machine, std::string_view libraryFile);

}  // namespace platform::system
