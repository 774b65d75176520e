// A procedure object of the bridge (MappingManager, TemplateManager, FilterUpdateManager,
// QueryManager), created by its class id. Every call goes by dispatch number to its manager on the
// ERP side: the reset, the set-context procedure and the procedures of the class.
//
// The object the caller created and the reference `addmanager` hands back are two objects of this
// class on one manager; the manager is released when the last of them goes.
#pragma once

#include <memory>

#include "platform/automation/Object.h"
#include "platform/bridge/ErpServer.h"

namespace platform::bridge {

class ProcedureObject : public automation::Object {
 public:
  ProcedureObject(std::shared_ptr<ErpServer> server, ProcedureClass procedureClass);

  std::string TypeName() const override;
  automation::Variant InvokeId(long dispatchId, std::span<automation::Variant> args,
                               automation::CallKind kind = automation::CallKind::Method) override;

  ProcedureClass procedureClass() const { return manager_->procedureClass; }
  ManagerRef ref() const { return {manager_->id, reference_}; }

  // Another reference to the same manager (what a registration hands back).
  std::shared_ptr<ProcedureObject> WithReference(int reference) const;

 private:
  struct Manager {
    Manager(std::shared_ptr<ErpServer> server, ProcedureClass procedureClass);
    ~Manager();
    std::shared_ptr<ErpServer> server;
    ProcedureClass procedureClass;
    long id;
  };
  ProcedureObject(std::shared_ptr<Manager> manager, int reference)
      : manager_(std::move(manager)), reference_(reference) {}

  std::shared_ptr<Manager> manager_;
  int reference_ = 1;
};

}  // namespace platform::bridge
