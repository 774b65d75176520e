#include "platform/automation/DispatchObject.h"

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"

namespace platform::automation {

void DispatchObject::AddMember(std::string name, Member member) {
  named_.push_back({std::move(name), std::move(member)});
}

void DispatchObject::AddMember(long dispatchId, Member member) {
  numbered_.emplace_back(dispatchId, std::move(member));
}

bool DispatchObject::HasMember(std::string_view name) const {
  for (const auto& n : named_)
    if (EqualsIgnoreCase(n.name, name)) return true;
  return false;
}

Variant DispatchObject::Invoke(std::string_view member, CallKind kind, std::span<Variant> args) {
  for (auto& n : named_)
    if (EqualsIgnoreCase(n.name, member)) return n.member(kind, args);
  Raise(err::kMemberNotSupported);
}

Variant DispatchObject::InvokeId(long dispatchId, std::span<Variant> args) {
  for (auto& [id, member] : numbered_)
    if (id == dispatchId) return member(CallKind::Method, args);
  Raise(err::kMemberNotSupported);
}

Variant CallByName(const ObjectRef& object, std::string_view member, CallKind kind,
                   std::vector<Variant>& args) {
  if (!object) Raise(err::kObjectVariableNotSet);
  return object->Invoke(member, kind, args);
}

Variant CallByName(const ObjectRef& object, std::string_view member, CallKind kind) {
  std::vector<Variant> none;
  return CallByName(object, member, kind, none);
}

const Variant& ArgOrEmpty(std::span<Variant> args, std::size_t n) {
  static const Variant kEmpty;  // constant
  return n < args.size() ? args[n] : kEmpty;
}

}  // namespace platform::automation
