// The simulated ERP on a machine: its server on the machine's ERP database (Server.h), reached
// through the bridge's client (platform/bridge/ErpClient.h). A program calls InstallErp at start;
// a test passes kInMemory for a fresh demo company of its own.
#pragma once

#include <memory>
#include <string>

#include "erpsim/Server.h"

namespace platform::system {
class Machine;
}

namespace erpsim {

// Installs the ERP on the machine (on DatabasePathFor(machine.home()) when no path is given) and
// returns its server; a machine that has one already keeps it. The server reads the machine's files
// (Server::SetFileReader).
std::shared_ptr<Server> InstallErp(platform::system::Machine& machine, std::string path = {});

}  // namespace erpsim
