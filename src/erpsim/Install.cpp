#include "erpsim/Install.h"

#include "erpsim/ErpDatabase.h"
#include "platform/bridge/ErpClient.h"
#include "platform/system/Machine.h"

namespace erpsim {

std::shared_ptr<Server> InstallErp(platform::system::Machine& machine, std::string path) {
  if (auto* client = machine.FindService<platform::bridge::ErpClient>())
    if (auto server = std::dynamic_pointer_cast<Server>(client->server())) return server;
  auto server = Server::Open(path.empty() ? DatabasePathFor(machine.home()) : path);
  platform::bridge::ErpClient::Install(machine, server);
  return server;
}

}  // namespace erpsim
