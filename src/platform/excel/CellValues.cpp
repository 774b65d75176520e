/*
 * Turns a value written to a cell into what the cell keeps, and a cell's value back into a
 * Variant. ToCellEntry switches on the Variant's type: numbers go through CDbl, a Date keeps its
 * serial with a regional date or time format, and a string goes through FromText. FromText tries,
 * in order, the "@" format, a leading apostrophe, a number, TRUE or FALSE and a date, and
 * otherwise keeps the text. The number and date tests read the separators of the LocaleInfo passed
 * in.
 */
#include "platform/excel/CellValues.h"

#include <cctype>
#include <cstdlib>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/excel/NumberFormat.h"

namespace platform::excel {
namespace {

using automation::LocaleInfo;
using automation::Variant;
using automation::VarType;

// Only the space character is stripped; a tab or other whitespace stays and makes the number test
// fail.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Three digits and no fourth: what may follow a thousands separator.
bool IsDigitGroup(std::string_view rest) {
  if (rest.size() < 3) return false;
  for (std::size_t i = 0; i < 3; ++i)
    if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
  // A digit after the group rejects it: with "," separating thousands "1,2345" is no number, while
  // "1,234.5" passes.
  return rest.size() == 3 || !std::isdigit(static_cast<unsigned char>(rest[3]));
}

// A whole text as a number typed into a cell: sign, digits with thousands separators, the
// regional decimal separator, an exponent. Unlike the runtime's conversions a cell takes no "&H"
// numbers, and a thousands separator only before a group of three digits ("05.01.2026" is a date
// where "." separates thousands).
std::optional<double> ParseEntryNumber(std::string_view text, const LocaleInfo& locale) {
  text = Trim(text);
  // `plain` is rebuilt for strtod: thousands separators dropped, the regional decimal written as
  // '.', and 'E' written as 'e'.
  std::string plain;
  bool digit = false, decimal = false, exponent = false;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      plain += c;
      digit = true;
      ++i;
    } else if (!decimal && !exponent && text.substr(i).starts_with(locale.decimal)) {
      plain += '.';
      decimal = true;
      i += locale.decimal.size();
    } else if (!decimal && !exponent && digit && !locale.thousand.empty() &&
               text.substr(i).starts_with(locale.thousand) &&
               IsDigitGroup(text.substr(i + locale.thousand.size()))) {
      // With "." separating thousands, "05.01.2026" fails here because "01" is no group of three,
      // so the text is no number and goes on to the date test.
      i += locale.thousand.size();
    } else if ((c == '+' || c == '-') && (plain.empty() || plain.back() == 'e')) {
      plain += c;
      ++i;
    } else if ((c == 'e' || c == 'E') && digit && !exponent) {
      plain += 'e';
      exponent = true;
      ++i;
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(plain.c_str(), &end);
  // strtod catches what the loop lets through but is no number, such as "1e", where it stops at
  // the 'e'.
  if (*end != '\0') return std::nullopt;
  return value;
}

std::optional<CellEntry> ParseEntryDate(std::string_view text, const LocaleInfo& locale) {
  text = Trim(text);
  bool digit = false, date = false, time = false;
  for (char c : text) {
    digit = digit || std::isdigit(static_cast<unsigned char>(c));
    if (c == '&') return std::nullopt;
  }
  // '/' and ':' count as separators whatever the region's separators are.
  date = text.find(locale.dateSeparator) != std::string_view::npos ||
         text.find('/') != std::string_view::npos;
  time = text.find(locale.timeSeparator) != std::string_view::npos ||
         text.find(':') != std::string_view::npos;
  if (!digit || (!date && !time)) return std::nullopt;
  try {
    // CDate raises AutomationError for a text it refuses; it is caught below, so that text is kept
    // as text.
    const automation::Date d = automation::CDate(Variant(std::string(text)), locale);
    CellEntry entry{d.serial, std::nullopt};
    // A text with both a date and a time separator gets the short date format followed by " h:mm".
    if (date)
      entry.format = DateFormatFromPicture(locale.shortDate) + (time ? " h:mm" : "");
    else
      entry.format = DateFormatFromPicture(locale.timeFormat);
    return entry;
  } catch (const automation::AutomationError&) {
    return std::nullopt;
  }
}

CellEntry FromText(const std::string& text, bool textFormat, const LocaleInfo& locale) {
  if (text.empty()) return {};
  if (textFormat) return {text, std::nullopt};
  // The text format is tested first, so in an "@" cell the apostrophe stays; otherwise it is
  // dropped and the rest is kept as text: "'007" keeps "007".
  if (text.front() == '\'') return {text.substr(1), std::nullopt};
  if (auto number = ParseEntryNumber(text, locale)) return {*number, std::nullopt};
  const std::string_view trimmed = Trim(text);
  if (automation::EqualsIgnoreCase(trimmed, "TRUE")) return {true, std::nullopt};
  if (automation::EqualsIgnoreCase(trimmed, "FALSE")) return {false, std::nullopt};
  if (auto date = ParseEntryDate(text, locale)) return *date;
  return {text, std::nullopt};
}

}  // namespace

CellEntry ToCellEntry(const Variant& value, bool textFormat, const LocaleInfo& locale) {
  switch (value.Type()) {
    case VarType::Empty:
    case VarType::Null:
      return {};
    case VarType::Boolean:
      return {value.AsBool(), std::nullopt};
    case VarType::Integer:
    case VarType::Long:
    case VarType::Double:
    case VarType::Currency:
      return {automation::CDbl(value), std::nullopt};
    case VarType::Date: {
      const automation::Date d = value.AsDate();
      const bool whole = d.serial == static_cast<double>(static_cast<long long>(d.serial));
      std::string format;
      // A fractional serial below 1 is a time alone and gets the time format; 45000.5 gets the
      // short date plus " h:mm", and a whole serial, 0 included, gets the short date alone.
      if (d.serial < 1 && !whole)
        format = DateFormatFromPicture(locale.timeFormat);
      else
        format = DateFormatFromPicture(locale.shortDate) + (whole ? "" : " h:mm");
      return {d.serial, format};
    }
    case VarType::String:
      return FromText(value.AsString(), textFormat, locale);
    default:
      automation::RaiseTypeMismatch();
  }
}

Variant FromCellValue(const CellValue& value, bool dateFormat) {
  if (const auto number = value.Number())
    return dateFormat ? Variant(automation::Date{*number}) : Variant(*number);
  if (const auto text = value.Text()) return Variant(std::string(*text));
  if (const auto b = value.Logical()) return Variant(*b);
  return Variant();
}

}  // namespace platform::excel
