// What the two public classes share as objects of an out-of-process server: each object counts
// for its server process's life while a client holds it, and each member call is a boundary.
//
// At the boundary a client sees what a client of a real server sees: a call on an object whose
// server has ended raises 462; a call during which the server ends (a dialog's load ends the
// process) comes back with the failed remote call, -2147023170. Both carry the source of the class.
//
// Late binding: Word macros and the add-in workbook call the members by name. Every member is
// also reached by name (letter case ignored) with its arguments by reference; text arguments are
// converted as the automation layer converts them, objects must be of the member's class (13) or
// Nothing, a missing argument raises 449. The members never change their arguments.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/automation/AutomationError.h"
#include "platform/automation/DispatchObject.h"
#include "platform/automation/ObjectVariable.h"
#include "platform/system/Process.h"

namespace designer::entry {

// The failed remote call (RPC_S_CALL_FAILED as the automation runtime reports it).
inline constexpr long kRemoteCallFailed = -2147023170;
// The server is gone.
inline constexpr long kServerUnavailable = 462;

class ServerObject : public platform::automation::DispatchObject {
 public:
  platform::system::Process& process() const { return lifetime_.process(); }
  const std::shared_ptr<platform::system::Process>& processRef() const {
    return lifetime_.processRef();
  }

 protected:
  ServerObject(std::shared_ptr<platform::system::Process> process, std::string_view progId);

  // Runs a member's body at the boundary.
  template <class F>
  auto AtBoundary(F&& body) -> decltype(body()) {
    if (process().ended()) RaiseServerUnavailable();
    try {
      return body();
    } catch (const platform::system::ProcessEnded&) {
      RaiseCallFailed();
    }
  }

  // The session check of a guarded member: raises 513 to the caller when the ERP user session
  // cannot be had (the check has shown why).
  void RequireErpSession() const;
  // The Start members' error handling: 513 passes without a word; any other error is shown as its
  // number, a blank and its description, with an OK button and no title of its own; the call then
  // returns normally.
  void HandleStartErrors(const std::function<void()>& body) const;
  const std::string& progId() const { return progId_; }

 private:
  [[noreturn]] void RaiseServerUnavailable() const;
  [[noreturn]] void RaiseCallFailed() const;

  platform::system::ClientObjectLifetime lifetime_;
  std::string progId_;
};

// Arguments of a late-bound call.
std::string TextArgument(std::span<platform::automation::Variant> args, std::size_t i);
std::int32_t LongArgument(std::span<platform::automation::Variant> args, std::size_t i);
platform::automation::Variant& VariantArgument(std::span<platform::automation::Variant> args,
                                               std::size_t i);
// An object of class T, or null for Nothing.
template <class T>
std::shared_ptr<T> ObjectArgument(std::span<platform::automation::Variant> args, std::size_t i) {
  const platform::automation::Variant& value = VariantArgument(args, i);
  if (!value.IsObject()) platform::automation::Raise(platform::automation::err::kTypeMismatch);
  const platform::automation::ObjectRef object = value.AsObject();
  if (!object) return nullptr;
  auto typed = std::dynamic_pointer_cast<T>(object);
  if (!typed) platform::automation::Raise(platform::automation::err::kTypeMismatch);
  return typed;
}
// Whether an optional argument was given: present and neither Empty nor Nothing.
bool ArgumentGiven(std::span<platform::automation::Variant> args, std::size_t i);

// A late-bound member that takes one text: member(std::string&) reached by name.
template <class F>
platform::automation::DispatchObject::Member TextMember(F member) {
  return [member](platform::automation::CallKind, std::span<platform::automation::Variant> args) {
    std::string value = TextArgument(args, 0);
    return platform::automation::Variant(member(value));
  };
}

// Store-once: the slot takes the object only while it holds none.
template <class T>
void StoreOnce(platform::automation::ObjectVariable<T>& slot, const std::shared_ptr<T>& value) {
  if (slot.IsNothing()) slot = value;
}

}  // namespace designer::entry
