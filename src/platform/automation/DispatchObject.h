// An object whose members are reached by name or dispatch number from a table, for the classes that
// callers bind late to (ERP procedure objects, outputs read by member name, macros run by name).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/automation/Variant.h"

namespace platform::automation {

class DispatchObject : public Object {
 public:
  using Member = std::function<Variant(CallKind kind, std::span<Variant> args)>;

  Variant Invoke(std::string_view member, CallKind kind, std::span<Variant> args) override;
  Variant InvokeId(long dispatchId, std::span<Variant> args) override;

  bool HasMember(std::string_view name) const;

 protected:
  // Names compare without regard to letter case, as late binding does.
  void AddMember(std::string name, Member member);
  void AddMember(long dispatchId, Member member);

 private:
  struct Named {
    std::string name;
    Member member;
  };
  std::vector<Named> named_;
  std::vector<std::pair<long, Member>> numbered_;
};

// CallByName: raises 91 for Nothing.
Variant CallByName(const ObjectRef& object, std::string_view member, CallKind kind,
                   std::vector<Variant>& args);
Variant CallByName(const ObjectRef& object, std::string_view member,
                   CallKind kind = CallKind::Method);

// Argument helpers for members: the n-th argument or Empty when the caller left it out.
const Variant& ArgOrEmpty(std::span<Variant> args, std::size_t n);

}  // namespace platform::automation
