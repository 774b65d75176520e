// The ERP client installed on a machine: the "java:" moniker and the bridge's procedure and
// input-list classes, registered with the machine's class registry (records and code), all
// answering from one ERP. A program installs it at start; a test installs it on its Machine with
// the simulated ERP.
#pragma once

#include <memory>

#include "platform/bridge/ErpServer.h"

namespace platform::system {
class Machine;
}

namespace platform::bridge {

// The machine-wide connection to the ERP (a Machine service).
class ErpClient {
 public:
  explicit ErpClient(std::shared_ptr<ErpServer> server);
  const std::shared_ptr<ErpServer>& server() const { return slot_->server; }

  // Installs the client on the machine, or points an installed one at another ERP.
  static ErpClient& Install(system::Machine& machine, std::shared_ptr<ErpServer> server);

 private:
  struct Slot {
    std::shared_ptr<ErpServer> server;
  };
  void Register(system::Machine& machine);

  std::shared_ptr<Slot> slot_;
};

}  // namespace platform::bridge
