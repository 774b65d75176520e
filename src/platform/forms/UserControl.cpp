/*
 * Links a hosted control to its site: the surface is built on first siting, and the font, property
 * changes and events go through the site when one is set.
 */
#include "platform/forms/UserControl.h"

#include "platform/automation/AutomationError.h"

namespace platform::forms {

void UserControl::SetSite(ControlSite* site) {
  HostedObject::SetSite(site);
  // Made once, so a later SetSite keeps the surface already made.
  if (site && !surface_) surface_ = MakeSurface(site->HostProcess());
}

Form& UserControl::Surface() const {
  if (!surface_) automation::RaiseObjectNotSet();
  return *surface_;
}

forms::Font UserControl::AmbientFont() const {
  return Site() ? Site()->AmbientFont() : forms::Font();
}

void UserControl::PropertyChanged(std::string_view name) const {
  if (Site()) Site()->PropertyChanged(name);
}

void UserControl::RaiseEvent(std::string_view name, std::span<automation::Variant> args) const {
  if (Site()) Site()->RaiseObjectEvent(name, args);
}

}  // namespace platform::forms
