/*
 * Keeps a DispatchObject's members in a list in order of addition and runs the first entry that
 * matches a call by name or by dispatch number. CallByName routes a late-bound call to an object's
 * Invoke.
 */
#include "platform/automation/DispatchObject.h"

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"

namespace platform::automation {

void DispatchObject::AddMember(std::string name, Member member) {
  entries_.push_back({std::move(name), std::nullopt, std::nullopt, std::move(member)});
}

void DispatchObject::AddMember(long dispatchId, Member member) {
  entries_.push_back({std::nullopt, dispatchId, std::nullopt, std::move(member)});
}

void DispatchObject::AddMember(std::string name, long dispatchId, CallKind kind, Member member) {
  entries_.push_back({std::move(name), dispatchId, kind, std::move(member)});
}

// Looks at names only, whatever kinds they were added for; members added by number alone are not
// found here.
bool DispatchObject::HasMember(std::string_view name) const {
  for (const auto& entry : entries_)
    if (entry.name && EqualsIgnoreCase(*entry.name, name)) return true;
  return false;
}

template <class Matches>
Variant DispatchObject::Call(Matches matches, CallKind kind, std::span<Variant> args) {
  // Runs the first entry, in order of addition, whose name or number matches and whose kind fits.
  // An entry without a kind fits every kind, so one added before per-kind entries of the same name
  // answers for them.
  for (auto& entry : entries_)
    if (matches(entry) && (!entry.kind || *entry.kind == kind)) return entry.member(kind, args);
  Raise(err::kMemberNotSupported);
}

Variant DispatchObject::Invoke(std::string_view member, CallKind kind, std::span<Variant> args) {
  return Call([member](const Entry& e) { return e.name && EqualsIgnoreCase(*e.name, member); },
              kind, args);
}

Variant DispatchObject::InvokeId(long dispatchId, std::span<Variant> args, CallKind kind) {
  // Entries added by name alone hold no number and never match here.
  return Call([dispatchId](const Entry& e) { return e.dispatchId == dispatchId; }, kind, args);
}

Variant CallByName(const ObjectRef& object, std::string_view member, CallKind kind,
                   std::vector<Variant>& args) {
  if (!object) Raise(err::kObjectVariableNotSet);
  return object->Invoke(member, kind, args);
}

Variant CallByName(const ObjectRef& object, std::string_view member, CallKind kind) {
  // Calls the member with no arguments.
  std::vector<Variant> none;
  return CallByName(object, member, kind, none);
}

const Variant& ArgOrEmpty(std::span<Variant> args, std::size_t n) {
  // Static, so the returned reference stays valid after the call.
  static const Variant kEmpty;  // constant
  return n < args.size() ? args[n] : kEmpty;
}

}  // namespace platform::automation
