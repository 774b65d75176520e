// A sheet's rows by number, read and changed as an ordered map from row number to RowData, that
// renumbers every row from one on at once: inserting or deleting whole rows in the middle of a
// million records costs about what it costs at the top of a short sheet.
//
// The rows lie in blocks of up to a few hundred, in order; each block holds its first row's number
// and the others' distances from it. Renumbering the rows from one on changes the distances in
// the one block it starts in and the first numbers of the blocks after it. Finding a row is a
// binary search among the blocks' first numbers and then among one block's distances. A row
// added after the last one (a sheet filled from the top down, a file read) goes at the end of the
// last block; one added in the middle moves the rows after it in its block only, and a full
// block is split in two.
//
// Unlike a map's, the entries are values made as they are read ({number, data}), so a loop
// that changes rows binds them as `auto&& [row, data]`. Adding or erasing a row may move the
// RowData of the rows in its block and invalidates every iterator; a Cell& stays valid (a row's
// cells move with it). Nothing else invalidates them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/excel/Cell.h"
#include "platform/excel/CellAddress.h"

namespace platform::excel {

class RowStore {
  struct Block;

 public:
  // A row as a loop or a lookup sees it: its number and its data.
  template <typename Data>
  struct Entry {
    long first;
    Data& second;
  };

  template <typename Data>
  class Iterator {
   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = Entry<Data>;
    using difference_type = std::ptrdiff_t;
    using reference = Entry<Data>;
    struct pointer {
      Entry<Data> entry;
      const Entry<Data>* operator->() const { return &entry; }
    };

    Iterator() = default;
    // A changing iterator reads as a reading one.
    operator Iterator<const RowData>() const requires(!std::is_const_v<Data>) {
      return {blocks_, block_, index_};
    }

    reference operator*() const {
      auto& block = (*blocks_)[block_];
      return {block.first + block.offsets[index_], block.rows[index_]};
    }
    pointer operator->() const { return {**this}; }
    Iterator& operator++() {
      if (++index_ == (*blocks_)[block_].size()) {
        ++block_;
        index_ = 0;
      }
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    Iterator& operator--() {
      if (index_ == 0) index_ = (*blocks_)[--block_].size();
      --index_;
      return *this;
    }
    Iterator operator--(int) {
      Iterator before = *this;
      --*this;
      return before;
    }
    bool operator==(const Iterator& other) const {
      return block_ == other.block_ && index_ == other.index_;
    }

   private:
    friend class RowStore;
    template <typename>
    friend class Iterator;
    using BlockList =
        std::conditional_t<std::is_const_v<Data>, const std::vector<Block>, std::vector<Block>>;
    Iterator(BlockList* blocks, std::size_t block, std::size_t index)
        : blocks_(blocks), block_(block), index_(index) {}

    BlockList* blocks_ = nullptr;
    std::size_t block_ = 0;
    std::size_t index_ = 0;
  };

  using key_type = long;
  using mapped_type = RowData;
  using iterator = Iterator<RowData>;
  using const_iterator = Iterator<const RowData>;

  iterator begin() { return {&blocks_, 0, 0}; }
  iterator end() { return {&blocks_, blocks_.size(), 0}; }
  const_iterator begin() const { return {&blocks_, 0, 0}; }
  const_iterator end() const { return {&blocks_, blocks_.size(), 0}; }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }

  iterator find(long row);
  const_iterator find(long row) const;
  // The first row numbered `row` or after it; the first after it.
  iterator lower_bound(long row);
  const_iterator lower_bound(long row) const;
  iterator upper_bound(long row) { return lower_bound(row + 1); }
  const_iterator upper_bound(long row) const { return lower_bound(row + 1); }
  // The row; raises std::out_of_range when the store has none of that number.
  RowData& at(long row);
  const RowData& at(long row) const;

  // The row, made empty when the store has none of that number.
  RowData& operator[](long row) { return try_emplace(row).first->second; }
  // The row of that number, and whether it was made now (empty).
  std::pair<iterator, bool> try_emplace(long row);
  // The row of that number made from `data`, or the one the store has already. A row after the
  // last one is added without a search, as a sheet is filled from the top down.
  std::pair<iterator, bool> emplace(long row, RowData data);

  // Each erase gives the row after those erased.
  iterator erase(iterator at);
  iterator erase(iterator first, iterator last);
  // Erases the rows from `first` through `last` for which `erase({row, data})` holds, in one pass
  // (erasing them one by one would move each block's rows again for each).
  template <typename Erase>
  void EraseIf(long first, long last, const Erase& erase);

  // Every row from `from` on moves `by` rows, down (positive) or up (negative). Moving up, the
  // rows it passes must be gone first: [from + by, from) holds none. Rows moved past the sheet's
  // last row are dropped.
  void Shift(long from, long by);

 private:
  // A block holds up to this many rows: small enough that a row inserted moves few, large enough
  // that a million rows make few blocks to renumber.
  static constexpr std::size_t kBlockRows = 256;

  struct Block {
    long first = 0;
    std::vector<std::int32_t> offsets;  // ascending, from `first`: offsets[0] is 0
    std::vector<RowData> rows;

    std::size_t size() const { return rows.size(); }
    long Last() const { return first + offsets.back(); }
  };

  // Where `row` is, or would go: a block and an index in it, or {blocks, 0} past the last row.
  std::pair<std::size_t, std::size_t> Position(long row) const;
  std::pair<iterator, bool> Insert(long row, RowData&& data);
  iterator InsertAt(std::size_t block, std::size_t index, long row, RowData&& data);
  // Block `block` split in two: its rows from `at` on make a block after it.
  void Split(std::size_t block, std::size_t at);
  // Makes the block's distances count from its first row again after its first rows went.
  static void Rebase(Block& block);
  // Rows erased from `block` at [from, to) as `erase` says: false keeps them all.
  template <typename Erase>
  void Compact(Block& block, std::size_t from, std::size_t to, const Erase& erase);
  // Drops empty blocks and joins small ones beside each other, from `from` through `to`.
  void Tidy(std::size_t from, std::size_t to);
  void DropPastSheetEnd();

  std::vector<Block> blocks_;
  std::size_t size_ = 0;
};

template <typename Erase>
void RowStore::Compact(Block& block, std::size_t from, std::size_t to, const Erase& erase) {
  std::size_t kept = from;
  for (std::size_t i = from; i < to; ++i) {
    if (erase(Entry<const RowData>{block.first + block.offsets[i], block.rows[i]})) continue;
    if (kept != i) {
      block.offsets[kept] = block.offsets[i];
      block.rows[kept] = std::move(block.rows[i]);
    }
    ++kept;
  }
  if (kept == to) return;
  const auto gone = static_cast<std::ptrdiff_t>(to - kept);
  const auto at = static_cast<std::ptrdiff_t>(kept);
  block.offsets.erase(block.offsets.begin() + at, block.offsets.begin() + at + gone);
  block.rows.erase(block.rows.begin() + at, block.rows.begin() + at + gone);
  size_ -= to - kept;
  if (from == 0 && !block.rows.empty()) Rebase(block);
}

template <typename Erase>
void RowStore::EraseIf(long first, long last, const Erase& erase) {
  if (first > last) return;
  auto [from, index] = Position(first);
  std::size_t through = from;
  for (std::size_t b = from; b < blocks_.size() && blocks_[b].first <= last; ++b, index = 0) {
    Block& block = blocks_[b];
    std::size_t end = block.size();
    while (end > index && block.first + block.offsets[end - 1] > last) --end;
    Compact(block, index, end, erase);
    through = b;
  }
  Tidy(from, through);
}

}  // namespace platform::excel
