// An object of an out-of-process automation server, as its clients see it: each object counts for
// its server process's life while a client holds it, and each member call is a boundary.
//
// At the boundary a client sees what a client of a real server sees: a call on an object whose
// server has ended raises 462; a call during which the server ends comes back with the failed
// remote call, -2147023170. Both carry the source of the class.
//
// Late binding: members are reached by name (letter case ignored) with their arguments by
// reference; the helpers below read the arguments as the automation layer converts them: objects
// must be of the member's class (13) or Nothing, a missing argument raises 449.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/automation/AutomationError.h"
#include "platform/automation/DispatchObject.h"
#include "platform/system/Process.h"

namespace platform::system {
class Machine;
}

namespace platform::system {

// The failed remote call (RPC_S_CALL_FAILED as the automation runtime reports it).
inline constexpr long kRemoteCallFailed = -2147023170;
// The server is gone.
inline constexpr long kServerUnavailable = 462;

class ServerObject : public automation::DispatchObject {
 public:
  Process& process() const { return lifetime_.process(); }
  const std::shared_ptr<Process>& processRef() const { return lifetime_.processRef(); }

 protected:
  ServerObject(std::shared_ptr<Process> process, std::string_view progId);

  // Runs a member's body at the boundary.
  template <class F>
  auto AtBoundary(F&& body) -> decltype(body()) {
    if (process().ended()) RaiseServerUnavailable();
    try {
      return body();
    } catch (const ProcessEnded&) {
      RaiseCallFailed();
    }
  }
  const std::string& progId() const { return progId_; }

 private:
  [[noreturn]] void RaiseServerUnavailable() const;
  [[noreturn]] void RaiseCallFailed() const;

  ClientObjectLifetime lifetime_;
  std::string progId_;
};

// The running process of the server's program, or a new one: one process serves every object its
// clients create while it runs.
std::shared_ptr<Process> ServerProcess(Machine& machine, std::string_view exeName);

// Arguments of a late-bound call.
std::string TextArgument(std::span<automation::Variant> args, std::size_t i);
std::int32_t LongArgument(std::span<automation::Variant> args, std::size_t i);
automation::Variant& VariantArgument(std::span<automation::Variant> args, std::size_t i);
// An object of class T, or null for Nothing.
template <class T>
std::shared_ptr<T> ObjectArgument(std::span<automation::Variant> args, std::size_t i) {
  const automation::Variant& value = VariantArgument(args, i);
  if (!value.IsObject()) automation::Raise(automation::err::kTypeMismatch);
  const automation::ObjectRef object = value.AsObject();
  if (!object) return nullptr;
  auto typed = std::dynamic_pointer_cast<T>(object);
  if (!typed) automation::Raise(automation::err::kTypeMismatch);
  return typed;
}
// Whether an optional argument was given: present and neither Empty nor Nothing.
bool ArgumentGiven(std::span<automation::Variant> args, std::size_t i);

}  // namespace platform::system
