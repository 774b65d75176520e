#include "platform/excel/RowStore.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace platform::excel {
namespace {

// Room for one more row in a block's lists: doubling, as a vector grows, but never past a full
// block, so that a full block wastes nothing.
template <typename Block>
void MakeRoom(Block& block, std::size_t full) {
  const std::size_t capacity = block.rows.capacity();
  if (block.rows.size() < capacity) return;
  const std::size_t grown = std::min(full, std::max<std::size_t>(8, 2 * capacity));
  block.rows.reserve(grown);
  block.offsets.reserve(grown);
}

}  // namespace

std::pair<std::size_t, std::size_t> RowStore::Position(long row) const {
  const auto after = std::upper_bound(blocks_.begin(), blocks_.end(), row,
                                      [](long r, const Block& b) { return r < b.first; });
  if (after == blocks_.begin()) return {0, 0};
  const auto block = static_cast<std::size_t>(after - blocks_.begin() - 1);
  const std::vector<std::int32_t>& offsets = blocks_[block].offsets;
  const auto at = std::lower_bound(offsets.begin(), offsets.end(), row - blocks_[block].first);
  if (at == offsets.end()) return {block + 1, 0};
  return {block, static_cast<std::size_t>(at - offsets.begin())};
}

RowStore::iterator RowStore::lower_bound(long row) {
  const auto [block, index] = Position(row);
  return {&blocks_, block, index};
}

RowStore::const_iterator RowStore::lower_bound(long row) const {
  const auto [block, index] = Position(row);
  return {&blocks_, block, index};
}

RowStore::iterator RowStore::find(long row) {
  const auto it = lower_bound(row);
  return it != end() && it->first == row ? it : end();
}

RowStore::const_iterator RowStore::find(long row) const {
  const auto it = lower_bound(row);
  return it != end() && it->first == row ? it : end();
}

RowData& RowStore::at(long row) {
  const auto it = find(row);
  if (it == end()) throw std::out_of_range("no row " + std::to_string(row));
  return it->second;
}

const RowData& RowStore::at(long row) const {
  const auto it = find(row);
  if (it == end()) throw std::out_of_range("no row " + std::to_string(row));
  return it->second;
}

std::pair<RowStore::iterator, bool> RowStore::try_emplace(long row) {
  return Insert(row, RowData{});
}

std::pair<RowStore::iterator, bool> RowStore::emplace(long row, RowData data) {
  return Insert(row, std::move(data));
}

std::pair<RowStore::iterator, bool> RowStore::Insert(long row, RowData&& data) {
  if (blocks_.empty() || row > blocks_.back().Last())
    return {InsertAt(blocks_.size(), 0, row, std::move(data)), true};
  const auto [block, index] = Position(row);
  const iterator found{&blocks_, block, index};
  if (found != end() && found->first == row) return {found, false};
  return {InsertAt(block, index, row, std::move(data)), true};
}

RowStore::iterator RowStore::InsertAt(std::size_t block, std::size_t index, long row,
                                      RowData&& data) {
  if (blocks_.empty()) {
    blocks_.emplace_back().first = row;
    block = 0;
  } else if (block == blocks_.size() || (index == 0 && block > 0)) {
    // Between two blocks, the row goes at the end of the one before: no distance changes.
    --block;
    index = blocks_[block].size();
  }
  if (blocks_[block].size() == kBlockRows) {
    const bool atEnd = index == kBlockRows;
    if (atEnd && block + 1 < blocks_.size() && blocks_[block + 1].size() < kBlockRows) {
      ++block;
      index = 0;
    } else if (atEnd) {
      // A block of its own; after the last row, the sheet is being filled from the top down and
      // the new block will fill too.
      const bool last = block + 1 == blocks_.size();
      Block& made = *blocks_.emplace(blocks_.begin() + static_cast<std::ptrdiff_t>(++block));
      made.first = row;
      if (last) {
        made.rows.reserve(kBlockRows);
        made.offsets.reserve(kBlockRows);
      }
      index = 0;
    } else {
      // Halved, but for a row going in the upper half: the rows from it on go, so that rows made
      // one after another there (a sheet filled above the rows under its records) fill the block
      // up and then start the next one beside the rows under them, and blocks end full rather
      // than half empty. The row goes at the end of the lower part.
      Split(block, std::max(kBlockRows / 2, index));
    }
  }
  Block& target = blocks_[block];
  MakeRoom(target, kBlockRows);
  if (index == 0 && !target.rows.empty()) {
    // A new first row: the others count from it.
    const auto by = static_cast<std::int32_t>(target.first - row);
    for (std::int32_t& offset : target.offsets) offset += by;
  }
  if (index == 0) target.first = row;
  const auto at = static_cast<std::ptrdiff_t>(index);
  target.offsets.insert(target.offsets.begin() + at, static_cast<std::int32_t>(row - target.first));
  target.rows.insert(target.rows.begin() + at, std::move(data));
  ++size_;
  return {&blocks_, block, index};
}

void RowStore::Split(std::size_t block, std::size_t at) {
  const auto from = static_cast<std::ptrdiff_t>(at);
  Block upper;
  {
    Block& lower = blocks_[block];
    upper.first = lower.first + lower.offsets[at];
    upper.offsets.assign(lower.offsets.begin() + from, lower.offsets.end());
    for (std::int32_t& offset : upper.offsets) offset -= lower.offsets[at];
    upper.rows.assign(std::make_move_iterator(lower.rows.begin() + from),
                      std::make_move_iterator(lower.rows.end()));
    lower.offsets.resize(at);
    lower.rows.resize(at);
  }
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(block) + 1, std::move(upper));
}

void RowStore::Rebase(Block& block) {
  const std::int32_t by = block.offsets.front();
  if (by == 0) return;
  block.first += by;
  for (std::int32_t& offset : block.offsets) offset -= by;
}

RowStore::iterator RowStore::erase(iterator at) {
  const iterator next = std::next(at);
  return erase(at, next);
}

RowStore::iterator RowStore::erase(iterator first, iterator last) {
  if (first == last) return last;
  const bool toEnd = last == end();
  const long next = toEnd ? 0 : last->first;
  EraseIf(first->first, std::prev(last)->first, [](const auto&) { return true; });
  return toEnd ? end() : lower_bound(next);
}

void RowStore::Tidy(std::size_t from, std::size_t to) {
  const auto first = blocks_.begin() + static_cast<std::ptrdiff_t>(from);
  const auto last = blocks_.begin() + static_cast<std::ptrdiff_t>(std::min(to + 1, blocks_.size()));
  const auto kept = std::remove_if(first, last, [](const Block& b) { return b.rows.empty(); });
  std::size_t through = static_cast<std::size_t>(kept - blocks_.begin());
  blocks_.erase(kept, last);
  // Small blocks side by side join, so that rows erased here and there leave no trail of blocks
  // holding a row or two each.
  for (std::size_t b = from > 0 ? from - 1 : 0; b + 1 < blocks_.size() && b <= through;) {
    Block& into = blocks_[b];
    Block& next = blocks_[b + 1];
    if (into.size() + next.size() > kBlockRows / 2) {
      ++b;
      continue;
    }
    const auto by = static_cast<std::int32_t>(next.first - into.first);
    for (std::int32_t offset : next.offsets) into.offsets.push_back(offset + by);
    into.rows.insert(into.rows.end(), std::make_move_iterator(next.rows.begin()),
                     std::make_move_iterator(next.rows.end()));
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b) + 1);
    if (through > 0) --through;
  }
}

void RowStore::Shift(long from, long by) {
  if (by == 0) return;
  auto [block, index] = Position(from);
  if (block == blocks_.size()) return;
  if (index > 0) {
    // The block the move starts in: its rows from `from` on move away from its first row.
    std::vector<std::int32_t>& offsets = blocks_[block].offsets;
    for (auto it = offsets.begin() + static_cast<std::ptrdiff_t>(index); it != offsets.end(); ++it)
      *it += static_cast<std::int32_t>(by);
    ++block;
  }
  for (; block < blocks_.size(); ++block) blocks_[block].first += by;
  if (by > 0) DropPastSheetEnd();
}

void RowStore::DropPastSheetEnd() {
  if (blocks_.empty() || blocks_.back().Last() <= kMaxRows) return;
  EraseIf(kMaxRows + 1, blocks_.back().Last(), [](const auto&) { return true; });
}

}  // namespace platform::excel
