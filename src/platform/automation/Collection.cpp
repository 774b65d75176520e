/*
 * Implements a Basic Collection. entries_ holds the values in order, keys_ (when it is not empty)
 * holds a parallel optional key per entry, and positions_ maps each case-folded key to its entry's
 * index. Inserting or removing shifts later indexes, so Reindex rewrites the map from the changed
 * position onward.
 */
#include "platform/automation/Collection.h"

#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"

namespace platform::automation {

std::optional<std::size_t> Collection::Find(std::string_view key) const {
  if (const std::size_t* position = positions_.Find(key)) return *position;
  return std::nullopt;
}

void Collection::Reindex(std::size_t from) {
  if (!HasKeys()) return;
  for (std::size_t i = from; i < keys_.size(); ++i)
    if (keys_[i]) positions_.Assign(*keys_[i], i);
}

void Collection::Clear() {
  entries_.clear();
  keys_.clear();
  positions_.Clear();
}

std::size_t Collection::Position(const Variant& indexOrKey) const {
  if (indexOrKey.IsString()) {
    // A string key that is not found raises 5, not 9.
    if (auto found = Find(indexOrKey.AsString())) return *found;
    Raise(err::kInvalidProcedureCall);
  }
  // Numeric indexes are 1-based. In a collection of 3, index 3 maps to position 2 and index 4
  // raises 9.
  const long index = CLng(indexOrKey);
  if (index < 1 || index > Count()) Raise(err::kSubscriptOutOfRange);
  return static_cast<std::size_t>(index - 1);
}

void Collection::Add(Variant item, std::optional<std::string> key, const Variant& before,
                     const Variant& after) {
  std::string folded = key ? FoldCase(*key) : std::string();
  // A duplicate key, compared case-folded, is refused before anything changes.
  if (key && positions_.FindFolded(folded)) Raise(err::kKeyAlreadyInCollection);
  if (!before.IsEmpty() && !after.IsEmpty()) Raise(err::kInvalidProcedureCall);
  std::size_t at = entries_.size();
  if (!before.IsEmpty()) at = Position(before);
  // With after = 2 the item goes in at position 2, directly behind the second item.
  if (!after.IsEmpty()) at = Position(after) + 1;
  const bool keyed = key.has_value();
  if (keyed || HasKeys()) {
    // keys_ is padded to the entry count first, so it stays parallel when the first key arrives
    // after unkeyed items.
    keys_.resize(entries_.size());
    keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(at), std::move(key));
  }
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Entry{std::move(item)});
  if (keyed) positions_.InsertFolded(std::move(folded), at);
  Reindex(at + 1);
}

Variant& Collection::Item(const Variant& indexOrKey) {
  return entries_[Position(indexOrKey)].value;
}

Variant& Collection::Item(long index) {
  return Item(Variant(static_cast<std::int32_t>(index)));
}

bool Collection::Contains(std::string_view key) const {
  return Find(key).has_value();
}

void Collection::Remove(const Variant& indexOrKey) {
  const std::size_t at = Position(indexOrKey);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
  // With no keys stored, only entries_ needed changing.
  if (keys_.empty()) return;
  if (keys_[at]) positions_.Erase(*keys_[at]);
  keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(at));
  if (HasKeys())
    Reindex(at);
  else
    keys_.clear();
}

}  // namespace platform::automation
