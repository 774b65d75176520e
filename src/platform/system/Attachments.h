// State that a layer above attaches to an owner it cannot name in advance: the forms layer's user
// agent on a Machine, a deliverable's process-wide state on its Process. One object per type, made
// on first use (through T::CreateFor(owner) when T has it, else T(owner)), destroyed in reverse
// order of creation with the owner.
#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace platform::system {

template <class Owner>
class Attachments {
 public:
  Attachments() = default;
  Attachments(const Attachments&) = delete;
  Attachments& operator=(const Attachments&) = delete;
  ~Attachments() {
    while (!items_.empty()) items_.pop_back();
  }

  template <class T>
  T* Find() const {
    for (const auto& [type, item] : items_)
      if (type == std::type_index(typeid(T))) return static_cast<T*>(item.get());
    return nullptr;
  }

  template <class T>
  T& Get(Owner& owner) {
    if (T* found = Find<T>()) return *found;
    if constexpr (requires { T::CreateFor(owner); }) {
      return Set<T>(T::CreateFor(owner));
    } else {
      return Set<T>(std::make_unique<T>(owner));
    }
  }

  // Installs an object (a test's replacement), replacing one of the same type.
  template <class T>
  T& Set(std::unique_ptr<T> object) {
    T& ref = *object;
    std::shared_ptr<void> item(std::move(object));
    for (auto& [type, existing] : items_)
      if (type == std::type_index(typeid(T))) {
        existing = std::move(item);
        return ref;
      }
    items_.emplace_back(std::type_index(typeid(T)), std::move(item));
    return ref;
  }

 private:
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> items_;
};

}  // namespace platform::system
