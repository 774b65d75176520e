// The keyed collections of the common controls (ColumnHeaders, Panels, Tabs, ListImages): items
// by 1-based index or by key (without regard to letter case), Add at an index, Remove, Clear.
// A duplicate key raises 35602, a missing key 35601, an index outside the collection 35600.
// Each item knows its control, so setting one of its properties notifies the control.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/FoldedIndex.h"
#include "platform/automation/Variant.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Control.h"

namespace platform::forms {

// What every keyed item has.
class KeyedItem {
 public:
  virtual ~KeyedItem() = default;
  const std::string& Key() const { return key_; }
  long Index() const { return index_; }
  const automation::Variant& Tag() const { return tag_; }
  void SetTag(automation::Variant value) {
    tag_ = std::move(value);
    Notify();
  }

 protected:
  void Notify() const {
    if (owner_) owner_->NotifyChanged(what_);
  }
  template <class T, class V>
  void Set(T& field, V&& value) {
    if (owner_) owner_->Touch();
    if (field == value) return;
    field = std::forward<V>(value);
    Notify();
  }

 private:
  template <class T>
  friend class KeyedItems;
  Control* owner_ = nullptr;
  std::string what_;
  std::string key_;
  long index_ = 0;
  automation::Variant tag_;
};

template <class T>
class KeyedItems {
 public:
  // owner: the control; what: the property its listeners hear ("ColumnHeaders").
  KeyedItems(Control& owner, std::string what) : owner_(&owner), what_(std::move(what)) {}
  KeyedItems(const KeyedItems&) = delete;
  KeyedItems& operator=(const KeyedItems&) = delete;

  long Count() const {
    owner_->Touch();
    return static_cast<long>(items_.size());
  }
  T& Item(long index) const {
    owner_->Touch();
    if (index < 1 || index > static_cast<long>(items_.size()))
      automation::Raise(err::kIndexOutOfBounds);
    return *items_[static_cast<std::size_t>(index - 1)];
  }
  T& Item(std::string_view key) const {
    T* found = Find(key);
    if (!found) automation::Raise(err::kElementNotFound);
    return *found;
  }
  T& Item(const automation::Variant& indexOrKey) const {
    if (indexOrKey.IsString()) return Item(indexOrKey.AsString());
    return Item(static_cast<long>(automation::CLng(indexOrKey)));
  }
  T& operator()(long index) const { return Item(index); }
  T& operator()(std::string_view key) const { return Item(key); }
  T& operator()(const char* key) const { return Item(std::string_view(key)); }
  // The item with the key, nullptr when there is none.
  T* Find(std::string_view key) const {
    owner_->Touch();
    if (key.empty()) return nullptr;
    T* const* found = keys_.Find(key);
    return found ? *found : nullptr;
  }

  void Remove(long index) {
    const std::string& key = Item(index).key_;
    if (!key.empty()) keys_.Erase(key);
    items_.erase(items_.begin() + (index - 1));
    Renumber();
  }
  void Remove(std::string_view key) { Remove(Item(key).Index()); }
  void Clear() {
    owner_->Touch();
    ClearRaw();
    owner_->NotifyChanged(what_);
  }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // Design values: a deep copy of another collection of the same kind.
  void CopyFrom(const KeyedItems& other) {
    ClearRaw();
    for (const auto& item : other.items_) {
      auto copy = std::make_unique<T>(*item);
      copy->owner_ = owner_;
      if (!copy->key_.empty()) keys_.Insert(copy->key_, copy.get());
      items_.push_back(std::move(copy));
    }
  }
  void ClearRaw() {
    items_.clear();
    keys_.Clear();
  }

 protected:
  // Adds a new item at the 1-based index (at the end when not given).
  T& Insert(std::optional<long> index, std::string key) {
    owner_->Touch();
    if (index && (*index < 1 || *index > static_cast<long>(items_.size()) + 1))
      automation::Raise(err::kIndexOutOfBounds);
    if (!key.empty() && Find(key)) automation::Raise(err::kKeyNotUnique);
    auto item = std::make_unique<T>();
    item->owner_ = owner_;
    item->what_ = what_;
    item->key_ = std::move(key);
    T& added = *item;
    if (!added.key_.empty()) keys_.Insert(added.key_, &added);
    items_.insert(index ? items_.begin() + (*index - 1) : items_.end(), std::move(item));
    Renumber();
    return added;
  }

 private:
  void Renumber() {
    long index = 0;
    for (auto& item : items_) item->index_ = ++index;
    owner_->NotifyChanged(what_);
  }

  Control* owner_;
  std::string what_;
  std::vector<std::unique_ptr<T>> items_;
  automation::FoldedIndex<T*> keys_;  // the items that have a key
};

}  // namespace platform::forms
