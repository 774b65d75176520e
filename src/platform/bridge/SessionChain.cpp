/*
 * Builds the session chain out of late-bound members. Each step reports itself to the ERP, which
 * may raise, before the next object is returned. createUserSession insists on a UserInfo, and
 * addmanager swaps the caller's argument for an object on the same manager that carries the
 * reference the ERP handed back.
 */
#include "platform/bridge/SessionChain.h"

#include "platform/automation/AutomationError.h"
#include "platform/bridge/BridgeError.h"
#include "platform/bridge/ProcedureObject.h"

namespace platform::bridge {

using automation::CallKind;
using automation::Variant;

AccessObject::AccessObject(std::shared_ptr<ErpServer> server) {
  AddMember("zdlToolKit_getDefaultToolkit", [server](CallKind, std::span<Variant>) -> Variant {
    server->SessionChainStep("zdlToolKit_getDefaultToolkit");
    return std::make_shared<Toolkit>(server);
  });
}

Toolkit::Toolkit(std::shared_ptr<ErpServer> server) {
  AddMember("createUserInfo", [server](CallKind, std::span<Variant>) -> Variant {
    server->SessionChainStep("createUserInfo");
    return std::make_shared<UserInfo>();
  });
  AddMember("createUserSession", [server](CallKind, std::span<Variant> args) -> Variant {
    if (args.empty()) automation::Raise(automation::err::kArgumentNotOptional);
    // A missing object, or an object of any other class, raises an illegal-argument error before
    // the ERP is asked for a session.
    if (!args[0].IsObject() || !std::dynamic_pointer_cast<UserInfo>(args[0].AsObject()))
      RaiseBridgeError(kIllegalArgument, "createUserSession needs a user info");
    return std::make_shared<UserSession>(server, server->CreateUserSession());
  });
}

UserSession::UserSession(std::shared_ptr<ErpServer> server, long id) : id_(id) {
  AddMember("addmanager", [server, id](CallKind, std::span<Variant> args) -> Variant {
    if (args.empty()) automation::Raise(automation::err::kArgumentNotOptional);
    std::shared_ptr<ProcedureObject> manager;
    if (args[0].IsObject())
      manager = std::dynamic_pointer_cast<ProcedureObject>(args[0].AsObject());
    if (!manager) RaiseBridgeError(kIllegalArgument, "addmanager needs a procedure object");
    const ManagerRef handedBack = server->AddManager(id, manager->ref());
    // Writing into args[0] replaces the caller's by-reference variable. The old object and the new
    // one share a single Manager, so the manager is released only once both are gone.
    args[0] = manager->WithReference(handedBack.reference);
    return {};
  });
}

}  // namespace platform::bridge
