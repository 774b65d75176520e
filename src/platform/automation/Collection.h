// Collection of the Basic runtime: ordered, 1-based, each item with an optional text key that is
// compared without regard to letter case. A missing index or key raises 5; a duplicate key 457.
// Keys are found through a hash index, so a keyed Add or Item costs the same whatever the Count;
// adding before or after an item, or removing one, renumbers the items behind it. Adding at the
// end and removing the first item cost the same whatever the Count (a queue of values taken
// first-in first-out stays fast), but for the renumbering of keyed items behind the first. The keys
// are held beside the items, and only once an item has one: a queue of values without keys (the
// record fetch's, a value a record per field) takes no more than its values.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/FoldedIndex.h"
#include "platform/automation/Variant.h"

namespace platform::automation {

class Collection : public Object {
 public:
  std::string TypeName() const override { return "Collection"; }

  // Add; `before` / `after` name an existing item by 1-based index or key (at most one of them).
  void Add(Variant item, std::optional<std::string> key = std::nullopt, const Variant& before = {},
           const Variant& after = {});
  // Item by 1-based index (a number) or key (a text).
  Variant& Item(const Variant& indexOrKey);
  Variant& Item(long index);
  bool Contains(std::string_view key) const;
  void Remove(const Variant& indexOrKey);
  void Clear();
  long Count() const { return static_cast<long>(entries_.size()); }
  // Whether any item has a key.
  bool HasKeys() const { return positions_.Size() != 0; }

  // An item as For Each sees it.
  struct Entry {
    Variant value;
  };
  // For Each, in order of addition (random access: begin()[i] is the item at index i + 1).
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::size_t Position(const Variant& indexOrKey) const;
  std::optional<std::size_t> Find(std::string_view key) const;

  // Positions from `from` to the end, after items were inserted or removed there.
  void Reindex(std::size_t from);

  std::deque<Entry> entries_;
  // Item i's key, if it has one, is keys_[i]; empty while no item has a key.
  std::vector<std::optional<std::string>> keys_;
  FoldedIndex<std::size_t> positions_;
};

}  // namespace platform::automation
