/*
 * Tells a formula text moved down whole rows from a pattern learned from one pair. Of walks a text
 * and the same text moved one row together: non-digit characters must match exactly, and each run
 * of digits is recorded by its place, with its row where the moved text shows that row plus one.
 * Is then checks another text in one pass: the stretches between runs match the stored text, the
 * runs that stay are equal, and each row run reads its row plus `rows`.
 */
#include "platform/ooxml/excel/RowNumbersMoved.h"

#include <cstddef>
#include <utility>

#include "platform/excel/CellAddress.h"

namespace platform::ooxml::excel {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The run of digits of `text` from `at` on.
std::string_view DigitsAt(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return text.substr(at, end - at);
}

// The number the digits write as a row does (no leading zero, no more than a sheet's rows); 0
// for any other.
long RowOf(std::string_view digits) {
  // The 7-digit limit stops the sum from overflowing before the kMaxRows test; 0, which a leading
  // zero or no digits also give, marks a run that is not a row.
  if (digits.empty() || digits.size() > 7 || digits.front() == '0') return 0;
  long row = 0;
  for (char c : digits) row = row * 10 + (c - '0');
  return row <= platform::excel::kMaxRows ? row : 0;
}

}  // namespace

std::optional<RowNumbersMoved> RowNumbersMoved::Of(std::string text, std::string_view movedOne) {
  std::vector<Digits> digits;
  std::size_t at = 0, other = 0;
  while (at < text.size()) {
    if (!IsDigit(text[at])) {
      // Every non-digit character must match the moved text at the same step.
      if (other >= movedOne.size() || movedOne[other] != text[at]) return std::nullopt;
      ++at, ++other;
      continue;
    }
    const std::string_view mine = DigitsAt(text, at), theirs = DigitsAt(movedOne, other);
    Digits d{static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(mine.size()), 0};
    if (mine != theirs) {
      const long row = RowOf(mine);
      // Example: "A9" against "A10" reads 9 and 10, so the run is a row, 9.
      if (row == 0 || RowOf(theirs) != row + 1) return std::nullopt;
      d.row = static_cast<std::int32_t>(row);
    }
    digits.push_back(d);
    at += mine.size(), other += theirs.size();
  }
  // The moved text may not run on past the end of this one.
  if (other != movedOne.size()) return std::nullopt;
  return RowNumbersMoved(std::move(text), std::move(digits));
}

bool RowNumbersMoved::Is(std::string_view text, long rows) const {
  const std::string_view mine = text_;
  std::size_t at = 0, other = 0;
  for (const Digits& d : digits_) {
    const std::size_t between = d.at - at;
    // The characters before the run must match the stored text exactly.
    if (text.size() - other < between || text.compare(other, between, mine, at, between) != 0)
      return false;
    other += between;
    const std::string_view theirs = DigitsAt(text, other);
    // Example: row 9 moved 3 rows must read "12"; a row past kMaxRows reads as 0 and fails.
    if (d.row == 0 ? theirs != mine.substr(d.at, d.size) : RowOf(theirs) != d.row + rows)
      return false;
    at = d.at + d.size, other += theirs.size();
  }
  // What follows the last run must match exactly.
  return text.substr(other) == mine.substr(at);
}

}  // namespace platform::ooxml::excel
