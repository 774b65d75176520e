/*
 * Answers a procedure's outputs by member name. Invoke tries the scalar values first, then each
 * list's count members and item accessor, and raises member-not-supported when nothing matches.
 * Set, AddTable and SetList build the object, and the release callback runs when it is destroyed.
 */
#include "platform/bridge/OutputObject.h"

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/bridge/BridgeError.h"

namespace platform::bridge {

using automation::EqualsIgnoreCase;
using automation::Variant;

OutputObject::~OutputObject() {
  // The callback runs only if OnRelease set one.
  if (released_) released_();
}

// This is a linear, case-insensitive search. Set replaces an entry of the same name regardless of
// case, so at most one entry can match.
const Variant* OutputObject::FindValue(std::string_view member) const {
  for (const auto& [name, value] : values_)
    if (EqualsIgnoreCase(name, member)) return &value;
  return nullptr;
}

bool OutputObject::Has(std::string_view member) const {
  if (FindValue(member)) return true;
  for (const auto& list : lists_) {
    if (EqualsIgnoreCase(list.itemMember, member)) return true;
    for (const auto& size : list.sizeMembers)
      if (EqualsIgnoreCase(size, member)) return true;
  }
  return false;
}

Variant OutputObject::Invoke(std::string_view member, automation::CallKind,
                             std::span<Variant> args) {
  // A scalar value wins over a list member that has the same name.
  if (const Variant* value = FindValue(member)) return *value;
  for (const auto& list : lists_) {
    for (const auto& size : list.sizeMembers)
      if (EqualsIgnoreCase(size, member)) return static_cast<std::int32_t>(list.items.size());
    if (!EqualsIgnoreCase(list.itemMember, member)) continue;
    // Item indexes start at 0. With three items, indexes 0 to 2 answer, while 3 or -1 raises the
    // bridge's out-of-bounds error naming the item member.
    if (args.empty()) automation::Raise(automation::err::kArgumentNotOptional);
    const long index = automation::CLng(args[0]);
    if (index < 0 || index >= static_cast<long>(list.items.size()))
      RaiseBridgeError(kIndexOutOfBounds,
                       "Index " + std::to_string(index) + " out of bounds for " + list.itemMember);
    return list.items[static_cast<std::size_t>(index)];
  }
  automation::Raise(automation::err::kMemberNotSupported);
}

OutputObject& OutputObject::Set(std::string member, Variant value) {
  for (auto& [name, existing] : values_)
    if (EqualsIgnoreCase(name, member)) {
      existing = std::move(value);
      return *this;
    }
  values_.emplace_back(std::move(member), std::move(value));
  return *this;
}

std::shared_ptr<OutputObject> OutputObject::AddTable(std::string member) {
  auto table = std::make_shared<OutputObject>();
  // The table is stored as an object value, so reading the member answers the same shared object
  // that the caller goes on filling.
  Set(std::move(member), table);
  return table;
}

OutputObject& OutputObject::SetList(std::string itemMember, std::vector<std::string> sizeMembers,
                                    std::vector<Variant> items) {
  // Lists are appended, never replaced. When two lists share a member name, the one added first
  // answers.
  lists_.push_back({std::move(itemMember), std::move(sizeMembers), std::move(items)});
  return *this;
}

}  // namespace platform::bridge
