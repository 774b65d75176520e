/*
 * Converts date-row text between the ERP's YYYYMMDD, the dialog's YYYY/MM/DD and the regional
 * short date. ErpDate tries the strict year-first reading first and falls back to the locale's
 * date reading only when that fails. Both paths end in the same eight-digit format.
 */
#include "designer/admin/SelectionDates.h"

#include <optional>
#include <vector>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Date.h"

namespace designer::admin {

namespace automation = platform::automation;

namespace {

// Mid$(text, start, length) with start counted from 1.
std::string_view Mid(std::string_view text, std::size_t start, std::size_t length) {
  // A start past the end gives an empty piece: Mid("2024", 5, 2) is "", while Mid("20240", 5, 2)
  // is "0".
  if (start > text.size()) return {};
  return text.substr(start - 1, length);
}

// Year, month and day, the year of four digits first.
std::optional<automation::Date> YearFirst(std::string_view text) {
  std::vector<int> parts;
  std::size_t digits = 0;
  int value = 0;
  // One step past the end reads as '/', so the last part is closed the same way as one ended by a
  // separator.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : '/';
    if (c >= '0' && c <= '9') {
      if (++digits > 4) return std::nullopt;
      value = value * 10 + (c - '0');
      continue;
    }
    if ((c != '/' && c != '-' && c != '.') || digits == 0) return std::nullopt;
    // The first part needs exactly four digits and the others at most two: "2024-1-5" gives 2024,
    // 1, 5, while "24/01/05" is refused.
    if (parts.empty() && digits != 4) return std::nullopt;
    if (!parts.empty() && digits > 2) return std::nullopt;
    parts.push_back(value);
    digits = 0;
    value = 0;
  }
  if (parts.size() != 3 || parts[1] < 1 || parts[1] > 12 || parts[2] < 1) return std::nullopt;
  const automation::Date date = automation::Date::FromCivil(parts[0], parts[1], parts[2]);
  // Comparing the month after conversion refuses a day beyond the month's length, such as
  // 2023/02/30.
  if (date.ToCivil().month != parts[1]) return std::nullopt;
  return date;
}

}  // namespace

std::string ShownDate(std::string_view erpDate) {
  std::string shown(Mid(erpDate, 1, 4));
  shown += "/";
  shown += Mid(erpDate, 5, 2);
  shown += "/";
  shown += Mid(erpDate, 7, 2);
  return shown;
}

std::string ErpDate(std::string_view text, const automation::LocaleInfo& locale) {
  std::optional<automation::Date> date = YearFirst(text);
  if (!date) {
    const automation::Variant typed{std::string(text)};
    // A number is no date here, although the runtime's conversion would take it for one.
    if (!automation::IsDate(typed, locale)) automation::Raise(automation::err::kTypeMismatch);
    date = automation::CDate(typed, locale);
  }
  return automation::FormatDatePicture(*date, "yyyyMMdd", locale);
}

bool IsDateRow(std::string_view selectionType) {
  return selectionType == "2" || selectionType == "3";
}

}  // namespace designer::admin
