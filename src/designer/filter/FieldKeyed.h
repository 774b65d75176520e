// A collection keyed by the field tree's field keys (Office field names), as the filter editor
// keeps its per-field state: keys compare without regard to letter case, a second Add under a key
// that is there fails with 457 and a missing key with 5, as the runtime's Collection does. Unlike
// a Collection it holds one typed value per key and keeps no order: nothing walks it.
#pragma once

#include <string_view>
#include <utility>

#include "platform/automation/AutomationError.h"
#include "platform/automation/FoldedIndex.h"

namespace designer::filter {

template <class T>
class FieldKeyed {
 public:
  // 457 (nothing added) when the key is present.
  void Add(std::string_view key, T value) {
    if (!index_.Insert(key, std::move(value)))
      platform::automation::Raise(platform::automation::err::kKeyAlreadyInCollection);
  }
  // 5 when the key is missing.
  const T& Item(std::string_view key) const {
    const T* found = index_.Find(key);
    if (!found) platform::automation::Raise(platform::automation::err::kInvalidProcedureCall);
    return *found;
  }
  // Puts the value under the key, whether or not one was there.
  void Assign(std::string_view key, T value) { index_.Assign(key, std::move(value)); }
  bool Contains(std::string_view key) const { return index_.Contains(key); }
  long Count() const { return static_cast<long>(index_.Size()); }
  void Clear() { index_.Clear(); }

 private:
  platform::automation::FoldedIndex<T> index_;
};

}  // namespace designer::filter
