/*
 * Checks a value a workbook sends back against its field's domain and rewrites it into the form
 * the records keep. AcceptedValue accepts the empty text first, then picks one converter by the
 * domain's type name; each converter returns nothing when it refuses the value. Dates and times
 * share DayValue for the calendar check, and enumerations are looked up through the caller's
 * statement cache.
 */
#include "erpsim/ValueFormats.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace erpsim {

namespace {

// Counts UTF-8 code points, not bytes: continuation bytes (10xxxxxx) are skipped, so a two-byte
// "é" counts once.
std::size_t CharacterCount(const std::string& text) {
  std::size_t count = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::optional<std::string> LongValue(const std::string& value) {
  const std::string text = TrimBlanks(value);
  std::int64_t number = 0;
  // Parsed in 64 bits so that a value just past the 32-bit range is refused by the range test:
  // "2147483648" parses, then fails the max check. The end check refuses trailing text such as
  // "12a".
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || text.empty() ||
      number < std::numeric_limits<std::int32_t>::min() ||
      number > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  // Rewritten from the number, so leading zeros drop: " 007 " becomes "7".
  return std::to_string(number);
}

std::optional<std::string> DoubleValue(const std::string& value) {
  std::string text = TrimBlanks(value);
  // A comma is taken as the decimal point only when there is no dot: "3,5" becomes "3.5", while
  // "1,234.5" keeps its comma, so the parse stops at it and the value is refused.
  if (text.find('.') == std::string::npos)
    if (const auto comma = text.find(','); comma != std::string::npos) text[comma] = '.';
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  // The trimmed text is returned rather than a reformatted number, so "3.50" stays "3.50".
  return text;
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// "dd-mm-yyyy" as "yyyy-mm-dd", when it is a day of the calendar.
std::optional<std::string> DayValue(std::string_view text) {
  // Fixed positions only: an unpadded "5-3-2024" fails the size test.
  if (text.size() != 10 || text[2] != '-' || text[5] != '-') return std::nullopt;
  const std::string_view day = text.substr(0, 2), month = text.substr(3, 2),
                         year = text.substr(6, 4);
  if (!AllDigits(day) || !AllDigits(month) || !AllDigits(year)) return std::nullopt;
  const int d = std::stoi(std::string(day)), m = std::stoi(std::string(month)),
            y = std::stoi(std::string(year));
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Year 0 is refused; the four digits allow years up to 9999.
  if (y < 1 || m < 1 || m > 12) return std::nullopt;
  // February gets a 29th day in leap years: 29-02-2000 passes because 2000 divides by 400, while
  // 29-02-1900 is refused.
  const int last = kDays[m - 1] + (m == 2 && IsLeapYear(y) ? 1 : 0);
  if (d < 1 || d > last) return std::nullopt;
  // Built from the original digit substrings, so the padding stays: 05-03-2024 becomes
  // "2024-03-05".
  return std::string(year) + "-" + std::string(month) + "-" + std::string(day);
}

// "hh:mm:ss" of a day.
bool IsTimeOfDay(std::string_view text) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
  const std::string_view parts[] = {text.substr(0, 2), text.substr(3, 2), text.substr(6, 2)};
  const int limits[] = {23, 59, 59};
  for (int i = 0; i < 3; ++i)
    if (!AllDigits(parts[i]) || std::stoi(std::string(parts[i])) > limits[i]) return false;
  return true;
}

std::optional<std::string> TimeValue(const std::string& text) {
  if (text.size() != 19 || text[10] != ' ' || !IsTimeOfDay(std::string_view(text).substr(11)))
    return std::nullopt;
  const auto day = DayValue(std::string_view(text).substr(0, 10));
  if (!day) return std::nullopt;
  // The blank and the time are appended as given: "05-03-2024 13:45:00" becomes "2024-03-05
  // 13:45:00".
  return *day + text.substr(10);
}

std::optional<std::string> EnumValue(StatementCache& statements, const FieldDomain& domain,
                                     const std::string& value) {
  // The trimmed value is matched against the constants of the field's domain, by their text with
  // letter case ignored or by their value read as text. A text match sorts first, so a constant
  // whose text equals another constant's value wins.
  auto constant = statements.Use(
      "SELECT c.value FROM domain_constants c JOIN fields f ON f.domain = c.domain "
      "WHERE f.name = ?1 AND (c.text = ?2 COLLATE NOCASE OR CAST(c.value AS TEXT) = ?2) "
      "ORDER BY c.text = ?2 COLLATE NOCASE DESC LIMIT 1");
  constant->Bind(1, domain.field).Bind(2, TrimBlanks(value));
  if (!constant->Step()) return std::nullopt;
  // The constant's value comes back as decimal digits, whichever way it matched.
  return std::to_string(constant->Int(0));
}

}  // namespace

std::string TrimBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<std::string> AcceptedValue(StatementCache& statements, const FieldDomain& domain,
                                         const std::string& value) {
  // Empty stands for no value and is accepted unchanged before any type check.
  if (value.empty()) return value;
  if (domain.type == "string") {
    // A size of zero or less sets no limit. Characters are counted, not bytes, and strings are
    // kept untrimmed.
    if (domain.size > 0 && CharacterCount(value) > static_cast<std::size_t>(domain.size))
      return std::nullopt;
    return value;
  }
  if (domain.type == "enum") return EnumValue(statements, domain, value);
  if (domain.type == "long") return LongValue(value);
  if (domain.type == "double") return DoubleValue(value);
  if (domain.type == "date") return DayValue(value);
  if (domain.type == "time") return TimeValue(value);
  // Any other type, "text" among them, refuses every nonempty value.
  return std::nullopt;
}

}  // namespace erpsim
