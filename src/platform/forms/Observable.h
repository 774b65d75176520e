// Change notification for the headless models: a view (none is built yet) or a test subscribes to
// a form or control and hears the name of every property that changed ("Caption", "Value",
// "ListItems" ...). Notification is synchronous and carries no values: the listener reads what it
// needs.
#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::forms {

class Observable {
 public:
  using Listener = std::function<void(std::string_view property)>;

  Observable() = default;
  // Listeners belong to the object, not to its value: copies start without any.
  Observable(const Observable&) {}
  Observable& operator=(const Observable&) { return *this; }

  // Returns a number for Unsubscribe.
  int Subscribe(Listener listener) {
    listeners_.emplace_back(++lastId_, std::move(listener));
    return lastId_;
  }
  void Unsubscribe(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }

 protected:
  void Changed(std::string_view property) const {
    if (listeners_.empty()) return;
    const auto listeners = listeners_;  // a listener may subscribe or unsubscribe
    for (const auto& [id, listener] : listeners) listener(property);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int lastId_ = 0;
};

}  // namespace platform::forms
