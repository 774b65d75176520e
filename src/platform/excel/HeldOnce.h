// A value held once for every reference to it: the value counts its references and goes with the
// last of them. A reference is one pointer, none for no value; a copy refers to the same value.
// The value is changed in place only through a reference that holds it alone (Sole).
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

namespace platform::excel {

template <typename T>
class HeldOnce {
 public:
  HeldOnce() noexcept = default;
  explicit HeldOnce(T value) : node_(new Node{std::move(value), {1}}) {}
  HeldOnce(const HeldOnce& other) noexcept : node_(other.node_) {
    if (node_) node_->uses.fetch_add(1, std::memory_order_relaxed);
  }
  HeldOnce(HeldOnce&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}
  HeldOnce& operator=(HeldOnce other) noexcept {
    std::swap(node_, other.node_);
    return *this;
  }
  ~HeldOnce() {
    if (node_ && node_->uses.fetch_sub(1, std::memory_order_acq_rel) == 1) delete node_;
  }

  // The value; nullptr for none.
  const T* get() const noexcept { return node_ ? &node_->value : nullptr; }
  // The value to change in place, when this reference alone holds it; nullptr otherwise.
  T* Sole() noexcept {
    return node_ && node_->uses.load(std::memory_order_acquire) == 1 ? &node_->value : nullptr;
  }
  // Whether no other reference holds the value (none is held alone too).
  bool Alone() const noexcept { return !node_ || node_->uses.load(std::memory_order_acquire) == 1; }
  // Whether both refer to one value.
  bool SameHeld(const HeldOnce& other) const noexcept { return node_ == other.node_; }

 private:
  struct Node {
    T value;
    std::atomic<std::uint32_t> uses;
  };
  Node* node_ = nullptr;
};

}  // namespace platform::excel
