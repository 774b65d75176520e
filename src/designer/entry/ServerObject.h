// What the template designer's two public classes add to an out-of-process server's object
// (platform/system/ServerObject.h): the ERP session check of their guarded members and the error
// handling of their Start members. The members never change their arguments.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/automation/ObjectVariable.h"
#include "platform/system/ServerObject.h"

namespace designer::entry {

using platform::system::ArgumentGiven;
using platform::system::kRemoteCallFailed;
using platform::system::kServerUnavailable;
using platform::system::LongArgument;
using platform::system::ObjectArgument;
using platform::system::TextArgument;
using platform::system::VariantArgument;

class ServerObject : public platform::system::ServerObject {
 protected:
  ServerObject(std::shared_ptr<platform::system::Process> process, std::string_view progId)
      : platform::system::ServerObject(std::move(process), progId) {}

  // The session check of a guarded member: raises 513 to the caller when the ERP user session
  // cannot be had (the check has shown why).
  void RequireErpSession() const;
  // The Start members' error handling: 513 passes without a word; any other error is shown as its
  // number, a blank and its description, with an OK button and no title of its own; the call then
  // returns normally.
  void HandleStartErrors(const std::function<void()>& body) const;
};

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
