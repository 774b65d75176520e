/*
 * Installs the bridge client as a machine service and registers its classes: the "java:" moniker,
 * plus one factory for each procedure class and each input-list class. The service and every
 * factory share one Slot, so installing again replaces the server in place, and objects created
 * later use the new server.
 */
#include "platform/bridge/ErpClient.h"

#include "platform/automation/Collection.h"
#include "platform/bridge/BridgeError.h"
#include "platform/bridge/InputList.h"
#include "platform/bridge/ProcedureObject.h"
#include "platform/bridge/SessionChain.h"
#include "platform/system/Machine.h"

namespace platform::bridge {

using automation::ClassRegistration;
using automation::ObjectRef;

namespace {

// For example, "zdl1.MappingManager".
std::string ProgIdOf(std::string_view className) {
  return "zdl1." + std::string(className);
}

}  // namespace

ErpClient::ErpClient(std::shared_ptr<ErpServer> server)
    : slot_(std::make_shared<Slot>(Slot{std::move(server)})) {}

// Only the first install registers the classes; later installs just swap the server, and the
// factories already registered stay in place.
ErpClient& ErpClient::Install(system::Machine& machine, std::shared_ptr<ErpServer> server) {
  if (ErpClient* installed = machine.FindService<ErpClient>()) {
    installed->slot_->server = std::move(server);
    return *installed;
  }
  ErpClient& client = machine.SetService(std::make_unique<ErpClient>(std::move(server)));
  client.Register(machine);
  return client;
}

void ErpClient::Register(system::Machine& machine) {
  auto& classes = machine.classes();
  // The factories capture the Slot rather than the server, so each reads whichever server is
  // current when it creates an object.
  const std::shared_ptr<Slot> slot = slot_;
  const std::string server(kBridgeServer);

  classes.AddMoniker("java:", [slot](std::string_view displayName) -> ObjectRef {
    // Any other java: name raises ClassNotFound with the name minus its first five characters, the
    // "java:" prefix.
    if (displayName != kAccessMoniker)
      RaiseBridgeError(kClassNotFound, std::string(displayName.substr(5)));
    slot->server->SessionChainStep("GetObject");
    return std::make_shared<AccessObject>(slot->server);
  });

  for (const auto& info : kProcedureClasses) {
    const ProcedureClass id = info.id;
    classes.RegisterClass(ClassRegistration{ProgIdOf(info.name), std::string(info.clsid), server},
                          [slot, id](const ClassRegistration&) -> ObjectRef {
                            return std::make_shared<ProcedureObject>(slot->server, id);
                          });
  }
  for (const auto& info : InputListClasses()) {
    // Points into the static table, so the pointer the factory captures never dangles.
    const InputListClassInfo* list = &info;
    classes.RegisterClass(ClassRegistration{ProgIdOf(info.name), std::string(info.clsid), server},
                          [list](const ClassRegistration&) -> ObjectRef {
                            return std::make_shared<InputList>(*list);
                          });
  }
}

}  // namespace platform::bridge
