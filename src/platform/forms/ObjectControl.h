// A control implemented by another library and hosted on a form (an ActiveX control such as the
// condition joiner): the form makes the object from its ProgID through the machine's class
// registry when it loads (and for each control array element loaded later), lets it go when it
// unloads, and reaches its members late bound, by name or dispatch id, with the kind of call. The
// control raises its events through its site; the host hears each as ObjectEvent (name and
// arguments), and a "Click" also as the control's Click.
//
// The property bag: the form's design gives the control the bag it saved (SetPropertyBag in the
// constructor). When the object is made it is sited, then given the bag: InitProperties when the
// bag is empty (a control placed new), else ReadProperties. A control array element loaded at run
// time takes the lowest element's bag as it takes its other properties. SaveProperties is the
// container's save: the object writes a new bag, which the control keeps.
//
// The font set on the control (the dialog font loop) reaches the hosted object's Font by name, as
// the extender passes it on; an object without a Font raises 438 to the caller.
//
// A form whose hosted control cannot be made (429: its class is not registered) fails to load.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/automation/DispatchObject.h"
#include "platform/automation/Variant.h"
#include "platform/forms/Control.h"
#include "platform/forms/PropertyBag.h"

namespace platform::system {
class Process;
}

namespace platform::forms {

// What a hosted control sees of its host.
class ControlSite {
 public:
  virtual ~ControlSite() = default;
  virtual void RaiseObjectEvent(std::string_view name, std::span<automation::Variant> args) = 0;
  // The control tells its container that a stored property changed.
  virtual void PropertyChanged(std::string_view name) = 0;
  // The container's font, which a new control takes.
  virtual const forms::Font& AmbientFont() const = 0;
  // The process the control lives in: its host's.
  virtual system::Process& HostProcess() const = 0;
};

// The base of a hosted control's class; its members may come from the dispatch table.
class HostedObject : public automation::DispatchObject {
 public:
  virtual void SetSite(ControlSite* site) { site_ = site; }
  ControlSite* Site() const { return site_; }

  // The control's life in its container (after it is sited).
  virtual void InitProperties() {}
  virtual void ReadProperties(const PropertyBag& bag) {}
  virtual void WriteProperties(PropertyBag& bag) const {}

 private:
  ControlSite* site_ = nullptr;
};

struct ObjectControlProperties {
  std::string progId;
  PropertyBag bag;
};

class ObjectControl : public ControlWith<ObjectControlProperties>, public ControlSite {
 public:
  ObjectControl(Form& form, std::string name) : ControlWith(form, std::move(name)) {}
  ~ObjectControl() override;
  std::string TypeName() const override;
  bool CanTakeFocus() const override { return true; }

  // Design: the class the control is made of, and the bag its container saved.
  const std::string& ProgId() const { return Raw().progId; }
  void SetProgId(std::string value) { Raw().progId = std::move(value); }
  const PropertyBag& Bag() const { return Raw().bag; }
  void SetPropertyBag(PropertyBag bag) { Raw().bag = std::move(bag); }
  // The container saves the control: the object's WriteProperties fills a new bag, kept here.
  const PropertyBag& SaveProperties();

  // The hosted object (made when the form loads); 91 when there is none.
  automation::ObjectRef Object() const;
  automation::Variant Invoke(std::string_view member, automation::CallKind kind,
                             std::span<automation::Variant> args = {});
  automation::Variant InvokeId(long dispatchId, std::span<automation::Variant> args = {},
                               automation::CallKind kind = automation::CallKind::Method);

  Event<const std::string& /*name*/, std::span<automation::Variant> /*args*/> ObjectEvent;
  const std::vector<std::string>& ChangedProperties() const { return changedProperties_; }

  void RaiseObjectEvent(std::string_view name, std::span<automation::Variant> args) override;
  void PropertyChanged(std::string_view name) override;
  const forms::Font& AmbientFont() const override;
  system::Process& HostProcess() const override;

 protected:
  void OnFormLoaded() override;
  void OnFormUnloaded() override;
  void FontSet() override;

 private:
  automation::ObjectRef object_;
  std::vector<std::string> changedProperties_;
};

}  // namespace platform::forms
