// One event of a form or control, with at most one handler, as in the Basic forms package where a
// control's event has one handler procedure. Arguments the handler may change (Cancel, KeyAscii,
// Effect) are references.
//
// Controls raise their events through their form (Control::Raise), which keeps the form object
// alive while the handler runs and ends an idle process after the outermost handler returns.
#pragma once

#include <functional>
#include <utility>

namespace platform::forms {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  void Handle(Handler handler) { handler_ = std::move(handler); }
  Event& operator=(Handler handler) {
    handler_ = std::move(handler);
    return *this;
  }
  explicit operator bool() const { return static_cast<bool>(handler_); }

  // Calls the handler on a copy of it: the handler may replace itself or destroy the control that
  // owns this event (a control array element unloaded in its own handler).
  template <class... P>
  void Raise(P&&... args) const {
    if (!handler_) return;
    Handler handler = handler_;
    handler(std::forward<P>(args)...);
  }

 private:
  Handler handler_;
};

}  // namespace platform::forms
