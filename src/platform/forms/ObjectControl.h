// A control implemented by another library and hosted on a form (an ActiveX control such as the
// condition joiner): the form makes the object from its ProgID through the machine's class
// registry when it loads (and for each control array element loaded later), lets it go when it
// unloads, and reaches its members late bound, by name or dispatch id. The control raises its
// events through its site; the host hears each as ObjectEvent (name and arguments), and a "Click"
// also as the control's Click.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/automation/Variant.h"
#include "platform/forms/Control.h"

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
};

// The base of a hosted control's class.
class HostedObject : public automation::Object {
 public:
  virtual void SetSite(ControlSite* site) { site_ = site; }
  ControlSite* Site() const { return site_; }

 private:
  ControlSite* site_ = nullptr;
};

struct ObjectControlProperties {
  std::string progId;
};

class ObjectControl : public ControlWith<ObjectControlProperties>, public ControlSite {
 public:
  ObjectControl(Form& form, std::string name) : ControlWith(form, std::move(name)) {}
  ~ObjectControl() override;
  std::string TypeName() const override;
  bool CanTakeFocus() const override { return true; }

  // Design: the class the control is made of.
  const std::string& ProgId() const { return Raw().progId; }
  void SetProgId(std::string value) { Raw().progId = std::move(value); }

  // The hosted object (made when the form loads); 91 when there is none.
  automation::ObjectRef Object() const;
  automation::Variant Invoke(std::string_view member, automation::CallKind kind,
                             std::span<automation::Variant> args = {});
  automation::Variant InvokeId(long dispatchId, std::span<automation::Variant> args = {});

  Event<const std::string& /*name*/, std::span<automation::Variant> /*args*/> ObjectEvent;
  const std::vector<std::string>& ChangedProperties() const { return changedProperties_; }

  void RaiseObjectEvent(std::string_view name, std::span<automation::Variant> args) override;
  void PropertyChanged(std::string_view name) override;
  const forms::Font& AmbientFont() const override;

 protected:
  void OnFormLoaded() override;
  void OnFormUnloaded() override;

 private:
  automation::ObjectRef object_;
  std::vector<std::string> changedProperties_;
};

}  // namespace platform::forms
