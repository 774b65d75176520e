// The text of a cell read from a file's shared string table. The workbook keeps the table's texts
// once, and every cell that shows an entry refers to it instead of holding a copy; an entry that
// is more than plain text (runs with their own fonts, phonetic hints) keeps what the file wrote,
// so it is written back unchanged while the cell's text is not set. Setting a cell's text gives
// the cell a plain text of its own, as Excel does.
//
// A reference is one pointer (a cell has room for no more): the entry counts the cells, tables
// and copies that refer to it, and goes with the last of them.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

namespace platform::excel {

struct SharedString {
  std::string text;
  // The file's item (its whole <si> element) when it is not a plain text; empty for a plain text.
  std::string fileXml;
};

class SharedText {
 public:
  // A new entry, referred to by this reference alone.
  explicit SharedText(SharedString entry) : node_(new Node{std::move(entry), {1}}) {}
  SharedText(const SharedText& other) noexcept : node_(other.node_) {
    node_->uses.fetch_add(1, std::memory_order_relaxed);
  }
  SharedText(SharedText&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}
  SharedText& operator=(SharedText other) noexcept {
    std::swap(node_, other.node_);
    return *this;
  }
  ~SharedText() {
    if (node_ && node_->uses.fetch_sub(1, std::memory_order_acq_rel) == 1) delete node_;
  }

  const std::string& text() const { return node_->entry.text; }
  const SharedString& entry() const { return node_->entry; }

  // Cells are equal by the text they show.
  bool operator==(const SharedText& other) const { return text() == other.text(); }

 private:
  struct Node {
    SharedString entry;
    std::atomic<std::uint32_t> uses;
  };
  Node* node_;
};

}  // namespace platform::excel
