// An index from text keys, compared without regard to letter case (FoldCase), to a value: a
// position, an id or a pointer of the list it serves. A lookup costs the same whatever the number
// of keys, so keyed lists keep their own order and find their items through one of these.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/automation/Text.h"

namespace platform::automation {

template <class T>
class FoldedIndex {
 public:
  const T* Find(std::string_view key) const { return FindFolded(FoldCase(key)); }
  // With a key already folded (FoldCase), for a caller that looks a key up before adding it.
  const T* FindFolded(const std::string& folded) const {
    const auto found = map_.find(folded);
    return found == map_.end() ? nullptr : &found->second;
  }
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  // False (and nothing changed) when the key is there already.
  bool Insert(std::string_view key, T value) {
    return InsertFolded(FoldCase(key), std::move(value));
  }
  bool InsertFolded(std::string folded, T value) {
    return map_.try_emplace(std::move(folded), std::move(value)).second;
  }
  void Assign(std::string_view key, T value) {
    map_.insert_or_assign(FoldCase(key), std::move(value));
  }
  void Erase(std::string_view key) { map_.erase(FoldCase(key)); }
  void Clear() { map_.clear(); }
  std::size_t Size() const { return map_.size(); }

 private:
  std::unordered_map<std::string, T> map_;
};

}  // namespace platform::automation
