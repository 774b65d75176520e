// What the bridge asks of the ERP behind it. The bridge's objects on the client side are thin: they
// hand every step to the ERP, which decides, answers and (in the simulated ERP) records it.
//
// A procedure object is a manager on the ERP side. Registering it with a user session
// (`addmanager`) hands back a different reference to the same manager; the ERP then expects every
// later step through that reference.
#pragma once

#include <span>
#include <string_view>

#include "platform/automation/Variant.h"
#include "platform/bridge/BridgeClasses.h"

namespace platform::bridge {

struct ManagerRef {
  long manager = 0;
  int reference = 1;  // 1: as created; each registration hands back the next one
  bool operator==(const ManagerRef&) const = default;
};

class ErpServer {
 public:
  virtual ~ErpServer() = default;

  // The session chain, step by step: "GetObject" (the moniker), "zdlToolKit_getDefaultToolkit",
  // "createUserInfo". Each may raise.
  virtual void SessionChainStep(std::string_view member) = 0;
  // createUserSession: the id of the new user session; may raise.
  virtual long CreateUserSession() = 0;

  // A procedure object was created by its class id; the id of its manager.
  virtual long CreateManager(ProcedureClass procedureClass) = 0;
  // The client let go of the last reference to the manager.
  virtual void ReleaseManager(long manager) = 0;
  // addmanager on a user session: the reference the caller is to use from now on.
  virtual ManagerRef AddManager(long session, ManagerRef ref) = 0;
  // A call by dispatch number: the reset, the set-context procedure or a procedure of the class.
  // Returns the procedure's output object or its direct value.
  virtual automation::Variant Invoke(ManagerRef ref, long dispatchId,
                                     std::span<automation::Variant> args) = 0;
};

}  // namespace platform::bridge
