/*
 * Registers a server program's classes with the machine's class registry, once per machine, by
 * keeping the program names already installed in a set that Machine::Service keeps. Each
 * registration's factory makes its object through make, for the process that ServerProcess gives.
 */
#include "platform/system/ServerInstall.h"

#include <functional>
#include <set>
#include <string>

#include "platform/automation/ClassRegistry.h"
#include "platform/system/Machine.h"
#include "platform/system/ServerObject.h"

namespace platform::system {

namespace {

// The server programs whose classes' code is present on a machine.
struct InstalledServers {
  explicit InstalledServers(Machine&) {}
  std::set<std::string, std::less<>> exeNames;
};

}  // namespace

void InstallServer(Machine& machine, std::string_view exeName,
                   std::initializer_list<ServerClass> classes) {
  // A name already in the set returns before registering anything.
  if (!machine.Service<InstalledServers>().exeNames.emplace(exeName).second) return;
  const std::string server = machine.ProgramFolder() + "\\" + std::string(exeName) + ".exe";
  for (const ServerClass& serverClass : classes) {
    machine.classes().RegisterClass(
        {std::string(serverClass.progId), std::string(serverClass.classId), server},
        [&machine, exe = std::string(exeName), make = serverClass.make](
            const automation::ClassRegistration&) { return make(ServerProcess(machine, exe)); });
  }
}

}  // namespace platform::system
