// ObjectVariable<T>: an object variable of the Basic runtime, typed. It holds an object of class T
// or Nothing. Using it while it holds Nothing (->, *, Get) raises 91, "Object variable or With
// block variable not set", as the runtime does; IsNothing() asks first, as "Is Nothing" does.
//
// Object-model members that can answer Nothing (Excel's ActiveWorkbook, ActiveSheet, ActiveCell,
// a cell's Comment ...) return one, and the system keeps every object that may be Nothing (the
// caller's Office objects, a form's object variables) in one, so that a missing object reaches the
// error handling that expects 91 instead of a null pointer being followed.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

namespace platform::automation {

[[noreturn]] void RaiseObjectNotSet();

template <class T>
class ObjectVariable {
 public:
  ObjectVariable() = default;
  ObjectVariable(std::nullptr_t) {}
  ObjectVariable(std::shared_ptr<T> object) : object_(std::move(object)) {}
  template <class U>
  requires std::convertible_to<U*, T*> ObjectVariable(std::shared_ptr<U> object)
      : object_(std::move(object)) {}
  template <class U>
  requires std::convertible_to<U*, T*> ObjectVariable(const ObjectVariable<U>& other)
      : object_(other.Shared()) {}

  bool IsNothing() const { return !object_; }
  explicit operator bool() const { return static_cast<bool>(object_); }

  // The object; 91 while the variable holds Nothing.
  T& Get() const {
    if (!object_) RaiseObjectNotSet();
    return *object_;
  }
  T* operator->() const { return &Get(); }
  T& operator*() const { return Get(); }

  // The shared object, null for Nothing: for handing on (into a Variant, another variable),
  // never for following.
  const std::shared_ptr<T>& Shared() const { return object_; }
  template <class U>
  requires std::convertible_to<T*, U*>
  operator std::shared_ptr<U>() const { return object_; }

  // Is: the same object (Nothing is Nothing).
  friend bool operator==(const ObjectVariable& a, const ObjectVariable& b) {
    return a.object_ == b.object_;
  }
  friend bool operator==(const ObjectVariable& a, std::nullptr_t) { return !a.object_; }
  friend bool operator==(const ObjectVariable& a, const std::shared_ptr<T>& b) {
    return a.object_ == b;
  }

 private:
  std::shared_ptr<T> object_;
};

}  // namespace platform::automation
