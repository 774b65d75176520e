/*
 * Keeps a sheet's marks: a sorted list of rows not known to be plain, the kept runs and the reach.
 * Forget only appends to `written_`, and Merge folds those rows into `unknown_` when Unknown is
 * read or `written_` grows large. Set replaces the list after a visit. ForgetAll stops the marks
 * holding and drops every run. Each kept run's formula is flagged gathered by AddRun and unflagged
 * by DropRun.
 */
#include "platform/excel/PlainRows.h"

#include <algorithm>
#include <utility>

namespace platform::excel {
namespace {

// The sort is skipped when rows came in order, the usual case. Then repeats go: {3,5,5,9} becomes
// {3,5,9}.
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

// A copy keeps no runs. The rows those runs covered are unlisted, so the copy holds only if the
// source kept no run.
PlainRows::PlainRows(const PlainRows& other)
    : hold_(other.hold_ && other.runs_.empty()),
      unknown_(hold_ ? other.unknown_ : std::vector<std::int32_t>{}),
      written_(hold_ ? other.written_ : std::vector<std::int32_t>{}),
      reach_(hold_ ? other.reach_ : PlainReach{}) {}

const std::vector<std::int32_t>& PlainRows::Unknown() {
  Merge();
  return unknown_;
}

void PlainRows::ForgetAll() {
  hold_ = false;
  gatherDue_ = true;
  while (!runs_.empty()) DropRun(runs_.size() - 1);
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

void PlainRows::AddRun(HeldFormula formula, long column, long top, long bottom) {
  if (!hold_) return;
  formula.SetGathered(true);
  runs_.push_back({std::move(formula), static_cast<std::int32_t>(column),
                   static_cast<std::int32_t>(top), static_cast<std::int32_t>(bottom)});
}

void PlainRows::DropRun(std::size_t index) {
  runs_[index].formula.SetGathered(false);
  runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(index));
}

// For example, unknown {2,7} and written {7,4}: written sorts to {4,7}, the append gives
// {2,7,4,7}, the merge gives {2,4,7,7}, and unique leaves {2,4,7}.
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
