// A text held once for every cell that shows it: a formula filled down a column is written for its
// first row and every cell of the column refers to that one text (CellFormula::row says how each
// cell reads it), and a shared group read from a file holds its cells' attributes once. The text
// never changes: a cell given another text refers to a new one, and the others keep theirs.
//
// A reference is one pointer and the empty text none at all: the text counts the cells that refer
// to it and goes with the last of them. It reads as a std::string wherever one is read.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace platform::excel {

// What an empty HeldText reads as.
inline const std::string kNoHeldText;

class HeldText {
 public:
  HeldText() noexcept = default;
  HeldText(std::string text) : node_(text.empty() ? nullptr : new Node{std::move(text), {1}}) {}
  HeldText(std::string_view text) : HeldText(std::string(text)) {}
  HeldText(const char* text) : HeldText(std::string(text)) {}
  HeldText(const HeldText& other) noexcept : node_(other.node_) {
    if (node_) node_->uses.fetch_add(1, std::memory_order_relaxed);
  }
  HeldText(HeldText&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}
  HeldText& operator=(HeldText other) noexcept {
    std::swap(node_, other.node_);
    return *this;
  }
  ~HeldText() {
    if (node_ && node_->uses.fetch_sub(1, std::memory_order_acq_rel) == 1) delete node_;
  }

  const std::string& str() const { return node_ ? node_->text : kNoHeldText; }
  operator const std::string&() const { return str(); }
  operator std::string_view() const { return str(); }
  bool empty() const { return !node_; }
  std::size_t size() const { return str().size(); }
  // Whether both refer to one text held once.
  bool SameHeld(const HeldText& other) const { return node_ == other.node_; }

  bool operator==(const HeldText& other) const { return node_ == other.node_ || str() == other.str(); }
  bool operator==(const std::string& other) const { return str() == other; }
  bool operator==(std::string_view other) const { return str() == other; }
  bool operator==(const char* other) const { return str() == other; }

 private:
  struct Node {
    std::string text;
    std::atomic<std::uint32_t> uses;
  };
  Node* node_ = nullptr;
};

}  // namespace platform::excel
