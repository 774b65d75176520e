// An ordered collection of model objects with unique keys that compare without regard to letter
// case: a typed view of the runtime's Collection, so a duplicate key fails with 457 and a missing
// one with 5, exactly as the runtime's collection does, and iteration follows the order of
// addition.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/automation/Collection.h"

namespace model {

template <class T>
class NodeCollection {
 public:
  // Adds at the end; 457 (nothing added) when the key is present.
  void Add(std::shared_ptr<T> node, std::string key) {
    items_.Add(platform::automation::Variant(std::move(node)), std::move(key));
  }
  // Adds without a key.
  void Add(std::shared_ptr<T> node) { items_.Add(platform::automation::Variant(std::move(node))); }
  // 5 when the key is missing.
  void Remove(std::string_view key) { items_.Remove(platform::automation::Variant(key)); }
  // The node under the key, or null.
  std::shared_ptr<T> Find(std::string_view key) const {
    if (!items_.Contains(key)) return nullptr;
    return const_cast<platform::automation::Collection&>(items_)
        .Item(platform::automation::Variant(key))
        .template As<T>();
  }
  std::shared_ptr<T> At(long index) const {  // 1-based
    return const_cast<platform::automation::Collection&>(items_).Item(index).template As<T>();
  }
  long Count() const { return items_.Count(); }
  void Clear() { items_.Clear(); }

  class Iterator {
   public:
    using Inner = decltype(std::declval<const platform::automation::Collection&>().begin());
    explicit Iterator(Inner at) : at_(at) {}
    std::shared_ptr<T> operator*() const { return at_->value.template As<T>(); }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return at_ != other.at_; }

   private:
    Inner at_;
  };
  Iterator begin() const { return Iterator(items_.begin()); }
  Iterator end() const { return Iterator(items_.end()); }

 private:
  platform::automation::Collection items_;
};

}  // namespace model
