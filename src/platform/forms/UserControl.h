// UserControl: the base of a hosted control built of constituent controls (the condition joiner's
// two option buttons). The constituent controls lie on a surface, a Form of the host's process in
// its hosted-surface form (Form.h): they keep the forms' event semantics (an option group, Enabled,
// the user's click through their User... members) and their handlers run as the host's do, but the
// surface is none of the process's forms.
//
// The surface is made when the control is first sited, in the process of the form that hosts it;
// before that there are no constituent controls (Surface raises 91). Through its site the control
// reads the container's ambient font, tells the container of property changes and raises its
// events; unsited, it does neither.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/forms/Form.h"
#include "platform/forms/ObjectControl.h"

namespace platform::forms {

// A surface's design: a Form made with forms::New in the hosted-surface form.
class UserControlSurface : public Form {
 public:
  UserControlSurface(system::Process& process, std::string name, long width, long height)
      : Form(process, std::move(name), HostedSurface{}) {
    SetWidth(width);
    SetHeight(height);
  }
};

class UserControl : public HostedObject {
 public:
  void SetSite(ControlSite* site) override;
  // The surface with the constituent controls; 91 before the control was sited.
  Form& Surface() const;

 protected:
  // The derived control's design: its surface, made in the host's process.
  virtual std::shared_ptr<Form> MakeSurface(system::Process& process) = 0;

  // Ambient.Font: the container's font (the default font while unsited).
  forms::Font AmbientFont() const;
  // PropertyChanged: tells the container that the stored property of that name changed.
  void PropertyChanged(std::string_view name) const;
  // RaiseEvent: the container hears the event through the site.
  void RaiseEvent(std::string_view name, std::span<automation::Variant> args = {}) const;

 private:
  std::shared_ptr<Form> surface_;
};

}  // namespace platform::forms
