/*
 * Tests whether a name reads as a cell reference by trying A1 and then R1C1 notation, each a scan
 * over ASCII letters and digits within the sheet's bounds.
 */
#include "platform/office/CellReferenceNames.h"

#include <optional>

namespace platform::office {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsAsciiLetter(char c) {
  return Upper(c) >= 'A' && Upper(c) <= 'Z';
}

// The number the digits at `at` spell, moving `at` past them; nullopt when there are none or it
// exceeds `limit` (0 never lies on a sheet either).
std::optional<long> Number(std::string_view text, std::size_t& at, long limit) {
  const std::size_t from = at;
  long value = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at)
    if (value <= limit) value = value * 10 + (text[at] - '0');
  if (at == from || value < 1 || value > limit) return std::nullopt;
  return value;
}

bool ReadsAsA1(std::string_view name) {
  std::size_t at = 0;
  long column = 0;
  for (; at < name.size() && IsAsciiLetter(name[at]); ++at)
    if (at < 3) column = column * 26 + (Upper(name[at]) - 'A' + 1);
  if (at == 0 || at > 3 || column > kSheetColumns) return false;
  return Number(name, at, kSheetRows) && at == name.size();
}

bool ReadsAsR1C1(std::string_view name) {
  std::size_t at = 0;
  if (at < name.size() && Upper(name[at]) == 'R') {
    ++at;
    if (at < name.size() && IsDigit(name[at]) && !Number(name, at, kSheetRows)) return false;
  }
  if (at < name.size() && Upper(name[at]) == 'C') {
    ++at;
    if (at < name.size() && IsDigit(name[at]) && !Number(name, at, kSheetColumns)) return false;
  }
  // Bare "R" or "C" passes, and at > 0 refuses the empty name.
  return at > 0 && at == name.size();
}

}  // namespace

bool ReadsAsCellReference(std::string_view name) {
  return ReadsAsA1(name) || ReadsAsR1C1(name);
}

}  // namespace platform::office
