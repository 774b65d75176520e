// An object whose members are reached by name or dispatch number from a table, for the classes that
// callers bind late to (ERP procedure objects, outputs read by member name, macros run by name,
// hosted controls).
//
// A member is either one handler for every kind of call (AddMember without a kind: the handler
// sees the kind) or one handler per kind of call: a property's get and put are two entries under
// one name and one dispatch number. A name or number that is there, called with a kind it has no
// entry for, raises 438 as an unknown one does.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/Variant.h"

namespace platform::automation {

class DispatchObject : public Object {
 public:
  using Member = std::function<Variant(CallKind kind, std::span<Variant> args)>;

  Variant Invoke(std::string_view member, CallKind kind, std::span<Variant> args) override;
  Variant InvokeId(long dispatchId, std::span<Variant> args,
                   CallKind kind = CallKind::Method) override;

  bool HasMember(std::string_view name) const;

 protected:
  // Names compare without regard to letter case, as late binding does.
  void AddMember(std::string name, Member member);
  void AddMember(long dispatchId, Member member);
  // One kind of call of a member that answers by name and by number.
  void AddMember(std::string name, long dispatchId, CallKind kind, Member member);

 private:
  struct Entry {
    std::optional<std::string> name;
    std::optional<long> dispatchId;
    std::optional<CallKind> kind;  // none: every kind
    Member member;
  };
  template <class Matches>
  Variant Call(Matches matches, CallKind kind, std::span<Variant> args);

  std::vector<Entry> entries_;
};

// CallByName: raises 91 for Nothing.
Variant CallByName(const ObjectRef& object, std::string_view member, CallKind kind,
                   std::vector<Variant>& args);
Variant CallByName(const ObjectRef& object, std::string_view member,
                   CallKind kind = CallKind::Method);

// Argument helpers for members: the n-th argument or Empty when the caller left it out.
const Variant& ArgOrEmpty(std::span<Variant> args, std::size_t n);

}  // namespace platform::automation
