#include "platform/excel/PlainRows.h"

#include <algorithm>
#include <utility>

namespace platform::excel {
namespace {

void SortUnique(std::vector<std::int32_t>& rows) {
  if (!std::is_sorted(rows.begin(), rows.end())) std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
}

}  // namespace

void PlainReach::Add(const PlainReach& other) {
  named = std::max(named, other.named);
  held = std::max(held, other.held);
  wholeColumns = wholeColumns || other.wholeColumns;
}

const std::vector<std::int32_t>& PlainRows::Unknown() {
  Merge();
  return unknown_;
}

void PlainRows::ForgetAll() {
  hold_ = false;
  unknown_ = {};
  written_ = {};
  reach_ = {};
}

void PlainRows::Set(std::vector<std::int32_t> unknown, const PlainReach& reach) {
  SortUnique(unknown);
  unknown_ = std::move(unknown);
  written_.clear();
  reach_ = reach;
  hold_ = true;
}

void PlainRows::Merge() {
  if (written_.empty()) return;
  // Rows are mostly written in order, past the rows listed: sorting and merging cost little then.
  SortUnique(written_);
  const auto middle = static_cast<std::ptrdiff_t>(unknown_.size());
  unknown_.insert(unknown_.end(), written_.begin(), written_.end());
  std::inplace_merge(unknown_.begin(), unknown_.begin() + middle, unknown_.end());
  unknown_.erase(std::unique(unknown_.begin(), unknown_.end()), unknown_.end());
  written_.clear();
}

}  // namespace platform::excel
