/*
 * Ties each procedure object to a shared Manager. The Manager asks the ERP for a manager id when
 * it is built and releases that id when the last object sharing it is destroyed. Each call
 * forwards the dispatch number together with the calling object's own reference.
 */
#include "platform/bridge/ProcedureObject.h"

#include "platform/automation/Variant.h"

namespace platform::bridge {

ProcedureObject::Manager::Manager(std::shared_ptr<ErpServer> erp, ProcedureClass cls)
    : server(std::move(erp)), procedureClass(cls), id(server->CreateManager(cls)) {}

ProcedureObject::Manager::~Manager() {
  try {
    server->ReleaseManager(id);
  } catch (...) {
    // A release never fails the caller: the object is gone on this side whatever the ERP says.
  }
}

ProcedureObject::ProcedureObject(std::shared_ptr<ErpServer> server, ProcedureClass procedureClass)
    : manager_(std::make_shared<Manager>(std::move(server), procedureClass)) {}

std::string ProcedureObject::TypeName() const {
  return std::string(ClassInfo(manager_->procedureClass).name);
}

automation::Variant ProcedureObject::InvokeId(long dispatchId, std::span<automation::Variant> args,
                                              automation::CallKind) {
  return manager_->server->Invoke(ref(), dispatchId, args);
}

std::shared_ptr<ProcedureObject> ProcedureObject::WithReference(int reference) const {
  return std::shared_ptr<ProcedureObject>(new ProcedureObject(manager_, reference));
}

}  // namespace platform::bridge
