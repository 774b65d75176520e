#include "platform/forms/ObjectControl.h"

#include "platform/automation/AutomationError.h"
#include "platform/forms/Form.h"
#include "platform/system/Machine.h"

namespace platform::forms {

ObjectControl::~ObjectControl() {
  if (auto hosted = std::dynamic_pointer_cast<HostedObject>(object_)) hosted->SetSite(nullptr);
}

std::string ObjectControl::TypeName() const {
  return object_ ? object_->TypeName() : std::string("ObjectControl");
}

automation::ObjectRef ObjectControl::Object() const {
  Touch();
  if (!object_) automation::RaiseObjectNotSet();
  return object_;
}

automation::Variant ObjectControl::Invoke(std::string_view member, automation::CallKind kind,
                                          std::span<automation::Variant> args) {
  return Object()->Invoke(member, kind, args);
}

automation::Variant ObjectControl::InvokeId(long dispatchId, std::span<automation::Variant> args) {
  return Object()->InvokeId(dispatchId, args);
}

void ObjectControl::RaiseObjectEvent(std::string_view name, std::span<automation::Variant> args) {
  const std::string event(name);
  RaiseEvent(ObjectEvent, event, args);
  if (event == "Click") RaiseEvent(Click);
}

void ObjectControl::PropertyChanged(std::string_view name) {
  changedProperties_.emplace_back(name);
  NotifyChanged(name);
}

const forms::Font& ObjectControl::AmbientFont() const {
  return Parent().Font();
}

void ObjectControl::OnFormLoaded() {
  if (object_ || Raw().progId.empty()) return;
  object_ = Parent().machine().classes().CreateObject(Raw().progId);
  if (auto hosted = std::dynamic_pointer_cast<HostedObject>(object_)) hosted->SetSite(this);
}

void ObjectControl::OnFormUnloaded() {
  if (auto hosted = std::dynamic_pointer_cast<HostedObject>(object_)) hosted->SetSite(nullptr);
  object_.reset();
}

}  // namespace platform::forms
