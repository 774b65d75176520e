// The objects through which a user session is opened: the access object that the "java:" moniker
// resolves to, its default toolkit, a user info and the user session. The user session registers
// procedure objects (`addmanager`) and hands back the reference to use from then on.
#pragma once

#include <memory>

#include "platform/automation/DispatchObject.h"
#include "platform/bridge/ErpServer.h"

namespace platform::bridge {

// Member `zdlToolKit_getDefaultToolkit` (no arguments): the toolkit.
class AccessObject : public automation::DispatchObject {
 public:
  explicit AccessObject(std::shared_ptr<ErpServer> server);
  std::string TypeName() const override { return "AccessForCom"; }
};

// Members `createUserInfo` (no arguments) and `createUserSession` (a user info, by reference).
class Toolkit : public automation::DispatchObject {
 public:
  explicit Toolkit(std::shared_ptr<ErpServer> server);
  std::string TypeName() const override { return "zdlToolKit"; }
};

class UserInfo : public automation::Object {
 public:
  std::string TypeName() const override { return "UserInfo"; }
};

// Member `addmanager` (a procedure object, by reference): registers the object with the session
// and replaces the caller's reference by the one the ERP hands back.
class UserSession : public automation::DispatchObject {
 public:
  UserSession(std::shared_ptr<ErpServer> server, long id);
  std::string TypeName() const override { return "UserSession"; }
  long id() const { return id_; }

 private:
  long id_;
};

}  // namespace platform::bridge
