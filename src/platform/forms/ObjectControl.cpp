/*
 * Hosts a late-bound object inside a form control: OnFormLoaded creates it from the ProgID through
 * the class registry, sites it and then feeds it the saved property bag, and OnFormUnloaded
 * unsites and drops it. While it lives, calls go to it by name or dispatch id, and it reports back
 * through the ControlSite members, which forward events and property changes to the control's
 * listeners. Object() raises when nothing is hosted.
 */
#include "platform/forms/ObjectControl.h"

#include "platform/automation/AutomationError.h"
#include "platform/forms/Form.h"
#include "platform/forms/StdFont.h"
#include "platform/system/Machine.h"

namespace platform::forms {

ObjectControl::~ObjectControl() {
  // Unsiting keeps an object that outlives this control from calling back into it.
  if (auto hosted = std::dynamic_pointer_cast<HostedObject>(object_)) hosted->SetSite(nullptr);
}

std::string ObjectControl::TypeName() const {
  return object_ ? object_->TypeName() : std::string("ObjectControl");
}

const PropertyBag& ObjectControl::SaveProperties() {
  PropertyBag bag;
  // An object that is not a HostedObject writes nothing, so the kept bag becomes empty.
  if (auto hosted = std::dynamic_pointer_cast<HostedObject>(Object())) hosted->WriteProperties(bag);
  Raw().bag = std::move(bag);
  return Raw().bag;
}

automation::ObjectRef ObjectControl::Object() const {
  Touch();
  // Raises rather than return null, so every Invoke through it fails the same way when no object
  // is hosted.
  if (!object_) automation::RaiseObjectNotSet();
  return object_;
}

automation::Variant ObjectControl::Invoke(std::string_view member, automation::CallKind kind,
                                          std::span<automation::Variant> args) {
  return Object()->Invoke(member, kind, args);
}

automation::Variant ObjectControl::InvokeId(long dispatchId, std::span<automation::Variant> args,
                                            automation::CallKind kind) {
  return Object()->InvokeId(dispatchId, args, kind);
}

void ObjectControl::RaiseObjectEvent(std::string_view name, std::span<automation::Variant> args) {
  const std::string event(name);
  RaiseEvent(ObjectEvent, event, args);
  // ObjectEvent is raised first, then a "Click" (matched case-sensitively) is raised again as the
  // control's Click.
  if (event == "Click") RaiseEvent(Click);
}

void ObjectControl::PropertyChanged(std::string_view name) {
  // Names pile up in order, duplicates included; nothing here clears the list.
  changedProperties_.emplace_back(name);
  NotifyChanged(name);
}

const forms::Font& ObjectControl::AmbientFont() const {
  return Parent().Font();
}

system::Process& ObjectControl::HostProcess() const {
  return Parent().process();
}

void ObjectControl::OnFormLoaded() {
  // Does nothing if an object is already hosted or no ProgID is set, so a second load does not
  // replace the object.
  if (object_ || Raw().progId.empty()) return;
  auto made = Parent().machine().classes().CreateObject(Raw().progId);
  auto hosted = std::dynamic_pointer_cast<HostedObject>(made);
  // An object that is not a HostedObject is still kept and callable, but is never sited and gets
  // no properties.
  object_ = made;
  if (!hosted) return;
  // Siting comes before InitProperties or ReadProperties so they can already reach AmbientFont and
  // HostProcess.
  hosted->SetSite(this);
  if (Raw().bag.Empty())
    hosted->InitProperties();
  else
    hosted->ReadProperties(Raw().bag);
}

void ObjectControl::OnFormUnloaded() {
  if (auto hosted = std::dynamic_pointer_cast<HostedObject>(object_)) hosted->SetSite(nullptr);
  object_.reset();
}

void ObjectControl::FontSet() {
  if (!object_) return;  // the design: the object takes the container's font when it is made
  // The control's font is copied into a new StdFont, so later changes to that object do not reach
  // the control.
  std::vector<automation::Variant> args{automation::Variant(std::make_shared<StdFont>(Font()))};
  Object()->Invoke("Font", automation::CallKind::PropertySet, args);
}

}  // namespace platform::forms
