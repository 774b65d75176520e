#include "platform/automation/Conversions.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Text.h"

namespace platform::automation {
namespace {

// Indexed by month - 1; for MMM, FormatDatePicture takes the first three letters.
constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};
// Sunday comes first, so Weekday() - 1 (where 1 = Sunday) is the index.
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

// Strips leading and trailing characters that isspace accepts; an all-blank text becomes empty.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// A whole text as a number in the regional settings: sign, digits with thousand separators, the
// decimal separator, an exponent; or "&H"/"&O". nullopt when the text is not a number.
std::optional<double> ParseNumber(std::string_view text, const LocaleInfo& locale) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  // A radix prefix needs at least one character after it: "&HFF" gives 255, while "&H" alone falls
  // through to the loop below and fails on '&'.
  if (text.size() > 2 && text[0] == '&') {
    const char radix = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])));
    if (radix != 'H' && radix != 'O') return std::nullopt;
    const std::string digits(text.substr(2));
    char* end = nullptr;
    const long long v = std::strtoll(digits.c_str(), &end, radix == 'H' ? 16 : 8);
    // Any character strtoll did not take, such as the 'G' in "&HFG", makes the whole text no
    // number.
    if (*end != '\0') return std::nullopt;
    return static_cast<double>(v);
  }
  // Rebuilds the text in C form for strtod: digits and signs are copied, the locale's decimal
  // separator becomes '.', and thousand separators are dropped. Under the defaults, "1,234.5"
  // becomes "1234.5" and "-1e-3" stays as it is.
  std::string plain;
  bool seenDigit = false, seenDecimal = false, seenExponent = false;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      plain += c;
      seenDigit = true;
      ++i;
    } else if (!seenDecimal && !seenExponent && !locale.decimal.empty() &&
               text.substr(i).starts_with(locale.decimal)) {
      plain += '.';
      seenDecimal = true;
      i += locale.decimal.size();
    } else if (!seenDecimal && !seenExponent && seenDigit && !locale.thousand.empty() &&
               text.substr(i).starts_with(locale.thousand)) {
      i += locale.thousand.size();
    } else if ((c == '+' || c == '-') && (plain.empty() || plain.back() == 'e')) {
      plain += c;
      ++i;
    } else if ((c == 'e' || c == 'E') && seenDigit && !seenExponent) {
      plain += 'e';
      seenExponent = true;
      ++i;
    } else {
      return std::nullopt;
    }
  }
  // A sign or separator alone, such as "-" or ".", has no digit and is no number.
  if (!seenDigit) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(plain.c_str(), &end);
  // Rejects forms the loop lets through but strtod stops short of, such as "1e" or "1e+".
  if (*end != '\0') return std::nullopt;
  return v;
}

// The order of day, month and year ("mdy") as the short date picture has them.
std::string DateOrder(const LocaleInfo& locale) {
  // Keeps the first d, m and y in the picture, folded to lower case: "dd.MM.yy" gives "dmy" and
  // "yyyy-MM-dd" gives "ymd". A picture lacking one of them falls back to "mdy".
  std::string order;
  for (char c : locale.shortDate) {
    const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if ((l == 'd' || l == 'm' || l == 'y') && order.find(l) == std::string::npos) order += l;
  }
  return order.size() == 3 ? order : "mdy";
}

// A date or time text, its day, month and year in `order` ("mdy"; the locale's when empty).
std::optional<Date> ParseDate(std::string_view text, const LocaleInfo& locale,
                              std::string order = {});

// Every numeric conversion starts here. True counts as -1, Empty as 0 and a date as its serial;
// text is read by ParseNumber, so "1,5" under a locale with ',' as its decimal separator gives
// 1.5.
double ToDouble(const Variant& v, const LocaleInfo& locale) {
  switch (v.Type()) {
    case VarType::Empty:
      return 0;
    case VarType::Null:
      Raise(err::kInvalidUseOfNull);
    case VarType::Boolean:
      return v.AsBool() ? -1 : 0;
    case VarType::Integer:
      return *v.Get<std::int16_t>();
    case VarType::Long:
      return *v.Get<std::int32_t>();
    case VarType::Double:
      return *v.Get<double>();
    case VarType::Currency:
      return v.Get<Currency>()->ToDouble();
    case VarType::Date:
      return v.AsDate().serial;
    case VarType::String: {
      if (auto n = ParseNumber(v.AsString(), locale)) return *n;
      RaiseTypeMismatch();
    }
    default:
      RaiseTypeMismatch();
  }
}

template <class Int>
Int ToInteger(const Variant& v, const LocaleInfo& locale) {
  // Rounds before the range check, so CInt("2.5") is 2, and 32767.4 fits while 32767.5 rounds to
  // 32768 and raises overflow. The range test is negated, so a NaN, which fails both comparisons,
  // raises as well.
  const double rounded = RoundHalfEven(ToDouble(v, locale));
  if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
        rounded <= static_cast<double>(std::numeric_limits<Int>::max())))
    Raise(err::kOverflow);
  return static_cast<Int>(rounded);
}

// Pads to at least two digits: 5 gives "05", while 2003 stays "2003".
std::string TwoDigits(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

// Gives the length of the run of the character at i, at least 1; in "MMMM", counting from 0, it is
// 4.
int CountRun(std::string_view s, std::size_t i) {
  int n = 1;
  while (i + n < s.size() && s[i + n] == s[i]) ++n;
  return n;
}

std::optional<Date> ParseDate(std::string_view text, const LocaleInfo& locale, std::string order) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  // Split into the date part and the time part at the first blank after a date separator.
  std::vector<int> dateParts, timeParts;
  int ampm = 0;  // 1 = AM, 2 = PM
  std::string token;
  bool inTime = false;
  // Moves the token into parts. A token of more than four digits rejects the text, and an empty
  // token, as between a separator and a blank, is skipped.
  auto flush = [&](std::vector<int>& parts) {
    if (token.empty()) return true;
    for (char c : token)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    if (token.size() > 4) return false;
    parts.push_back(std::atoi(token.c_str()));
    token.clear();
    return true;
  };
  // Digits gather into a token, and each separator, blank or AM/PM word flushes it into the date
  // or time parts. "12/31/2003 3:45 PM" gives date parts 12, 31, 2003, time parts 3, 45, and ampm
  // 2.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      token += c;
    } else if (c == ':' || text.substr(i).starts_with(locale.timeSeparator)) {
      if (!inTime) {
        // The digits before the first time separator are the hour.
        inTime = true;
      }
      if (!flush(timeParts)) return std::nullopt;
      // Steps over the rest of a separator longer than one character; the loop's ++i takes its
      // first character.
      if (c != ':') i += locale.timeSeparator.size() - 1;
    } else if (c == '/' || c == '-' || c == '.' ||
               text.substr(i).starts_with(locale.dateSeparator)) {
      // A date separator after the time has begun makes the text no date.
      if (inTime) return std::nullopt;
      if (!flush(dateParts)) return std::nullopt;
      if (c != '/' && c != '-' && c != '.') i += locale.dateSeparator.size() - 1;
    } else if (c == ' ') {
      if (!flush(inTime ? timeParts : dateParts)) return std::nullopt;
    } else if (std::isalpha(static_cast<unsigned char>(c))) {
      std::size_t j = i;
      while (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j]))) ++j;
      const std::string_view word = text.substr(i, j - i);
      // Matches the locale's markers as well as the English ones, so "PM" is read under any
      // locale.
      if (EqualsIgnoreCase(word, locale.am) || EqualsIgnoreCase(word, "AM"))
        ampm = 1;
      else if (EqualsIgnoreCase(word, locale.pm) || EqualsIgnoreCase(word, "PM"))
        ampm = 2;
      else
        return std::nullopt;
      // The word ends the hour's token, and everything from here on counts as time.
      if (!flush(timeParts)) return std::nullopt;
      inTime = true;
      // Resumes after the word; the loop's ++i steps on from its last letter.
      i = j - 1;
    } else {
      return std::nullopt;
    }
  }
  if (!flush(inTime ? timeParts : dateParts)) return std::nullopt;
  // A lone number before a time separator went into the date parts: move it.
  if (inTime && timeParts.size() < 3 && dateParts.size() % 3 == 1) {
    // In "3 PM" or "12/31/2003 3 PM" the 3 was flushed at the blank. The % 3 test holds when the
    // number stands alone or after a full day, month and year.
    timeParts.insert(timeParts.begin(), dateParts.back());
    dateParts.pop_back();
  }
  if (dateParts.empty() && timeParts.empty()) return std::nullopt;
  double serial = 0;
  if (!dateParts.empty()) {
    // Only two or three parts can be a date; two parts then fail below for want of a year.
    if (dateParts.size() != 3 && dateParts.size() != 2) return std::nullopt;
    if (order.empty()) order = DateOrder(locale);
    int day = 0, month = 0, year = 0;
    if (dateParts.size() == 2) {
      // With two parts the year drops out of the order, so "mdy" reads them as month, then day.
      order.erase(order.find('y'), 1);
      year = 0;
    }
    for (std::size_t k = 0; k < dateParts.size(); ++k) {
      if (order[k] == 'd') day = dateParts[k];
      if (order[k] == 'm') month = dateParts[k];
      if (order[k] == 'y') year = dateParts[k];
    }
    if (dateParts.size() == 2) return std::nullopt;  // no current year without a clock
    // Two-digit years pivot at 30: 29 gives 2029 and 30 gives 1930.
    if (year < 100) year += year < 30 ? 2000 : 1900;
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    const Date d = Date::FromCivil(year, month, day);
    // FromCivil rolls a day past the month's end into the next month, so 2/30/2003 comes back as
    // March 2 and this test rejects it.
    if (d.ToCivil().month != month) return std::nullopt;
    serial = d.serial;
  }
  if (!timeParts.empty()) {
    // Missing minutes and seconds count as 0.
    int h = timeParts[0], m = timeParts.size() > 1 ? timeParts[1] : 0,
        s = timeParts.size() > 2 ? timeParts[2] : 0;
    if (timeParts.size() > 3) return std::nullopt;
    // With AM or PM the hour must be 1 to 12: 12 AM becomes 0 and 1 PM becomes 13. Without a
    // marker, an hour from 0 to 23 is read as it stands.
    if (ampm != 0 && (h < 1 || h > 12)) return std::nullopt;
    if (ampm == 1 && h == 12) h = 0;
    if (ampm == 2 && h != 12) h += 12;
    if (h > 23 || m > 59 || s > 59) return std::nullopt;
    // The time becomes a fraction of a day: 6:00 adds 0.25. A time alone yields a serial below 1,
    // on the zero date.
    serial += (h * 3600.0 + m * 60.0 + s) / 86400.0;
  }
  return Date{serial};
}

}  // namespace

// std::nearbyint rounds in the current rounding mode; under the default round-to-nearest mode,
// halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
double RoundHalfEven(double value) {
  return std::nearbyint(value);
}

std::int16_t CInt(const Variant& v, const LocaleInfo& locale) {
  return ToInteger<std::int16_t>(v, locale);
}

std::int32_t CLng(const Variant& v, const LocaleInfo& locale) {
  return ToInteger<std::int32_t>(v, locale);
}

double CDbl(const Variant& v, const LocaleInfo& locale) {
  return ToDouble(v, locale);
}

// Only "True" and "False" texts, in any letter case and with blanks around them, are read as
// words. Other texts must be numbers, so "yes" raises a type mismatch and "0" gives False.
bool CBool(const Variant& v, const LocaleInfo& locale) {
  if (v.IsString()) {
    const std::string_view text = Trim(v.AsString());
    if (EqualsIgnoreCase(text, "True")) return true;
    if (EqualsIgnoreCase(text, "False")) return false;
  }
  if (v.IsObject() || v.IsArray()) RaiseTypeMismatch();
  return ToDouble(v, locale) != 0;
}

Date CDate(const Variant& v, const LocaleInfo& locale) {
  if (v.Type() == VarType::Date) return v.AsDate();
  if (v.IsString()) {
    if (auto d = ParseDate(v.AsString(), locale)) return *d;
    if (auto n = ParseNumber(v.AsString(), locale)) return Date{*n};
    RaiseTypeMismatch();
  }
  return Date{ToDouble(v, locale)};
}

bool IsDate(const Variant& v, const LocaleInfo& locale) {
  if (v.Type() == VarType::Date) return true;
  if (!v.IsString()) return false;
  const std::string_view text = Trim(v.AsString());
  // Makes three attempts: the locale's order, then that order with d and m swapped, then "ymd"
  // only when at least three digits lead.
  if (ParseDate(text, locale)) return true;
  std::string swapped = DateOrder(locale);
  // DateOrder always returns all three letters, so both finds hit: "mdy" becomes "dmy".
  std::swap(swapped[swapped.find('d')], swapped[swapped.find('m')]);
  if (ParseDate(text, locale, swapped)) return true;
  std::size_t leadingDigits = 0;
  while (leadingDigits < text.size() &&
         std::isdigit(static_cast<unsigned char>(text[leadingDigits])))
    ++leadingDigits;
  // A text starting with a year of one or two digits is not tried as ymd, so "03-12-31" gets only
  // the earlier orders.
  return leadingDigits >= 3 && ParseDate(text, locale, "ymd");
}

std::string FormatNumber(double number, const LocaleInfo& locale) {
  // Zero is written as "0" without going through the %G format.
  if (number == 0) return "0";
  char buf[64];
  // %.15G keeps up to 15 significant digits and drops trailing zeros: 0.1 gives "0.1" and 1/3
  // gives "0.333333333333333". It switches to exponent form for exponents of 15 or more or below
  // -4, so 1e14 stays whole while 1e15 gives "1E+15".
  std::snprintf(buf, sizeof buf, "%.15G", number);
  std::string text = buf;
  // "1E+20" as the runtime writes it; the C library pads the exponent to two digits as well.
  if (locale.decimal != ".") {
    // Only the first '.' is replaced, and %G writes at most one.
    const auto dot = text.find('.');
    if (dot != std::string::npos) text.replace(dot, 1, locale.decimal);
  }
  return text;
}

std::string FormatDatePicture(Date date, std::string_view picture, const LocaleInfo& locale) {
  const CivilDateTime c = date.ToCivil();
  std::string out;
  // Reads the picture in runs of one letter: "dd.MM.yy" on 2003-12-31 gives "31.12.03", and "ddd"
  // gives "Wed". Upper-case M is the month and lower-case m the minute.
  for (std::size_t i = 0; i < picture.size();) {
    const char ch = picture[i];
    const int n = CountRun(picture, i);
    switch (ch) {
      case 'd':
        if (n == 1)
          out += std::to_string(c.day);
        else if (n == 2)
          out += TwoDigits(c.day);
        else if (n == 3)
          out += std::string(kDayNames[date.Weekday() - 1]).substr(0, 3);
        else
          out += kDayNames[date.Weekday() - 1];
        break;
      case 'M':
        if (n == 1)
          out += std::to_string(c.month);
        else if (n == 2)
          out += TwoDigits(c.month);
        else if (n == 3)
          out += std::string(kMonthNames[c.month - 1]).substr(0, 3);
        else
          out += kMonthNames[c.month - 1];
        break;
      case 'y':
        // One or two y give the year's last two digits; three or more give the full year.
        if (n <= 2)
          out += TwoDigits(c.year % 100);
        else
          out += std::to_string(c.year);
        break;
      case 'h': {
        // Uses the twelve-hour clock: hour 0 shows as 12 and 13 as 1.
        const int h12 = c.hour % 12 == 0 ? 12 : c.hour % 12;
        out += n == 1 ? std::to_string(h12) : TwoDigits(h12);
        break;
      }
      case 'H':
        out += n == 1 ? std::to_string(c.hour) : TwoDigits(c.hour);
        break;
      case 'm':
        out += n == 1 ? std::to_string(c.minute) : TwoDigits(c.minute);
        break;
      case 's':
        out += n == 1 ? std::to_string(c.second) : TwoDigits(c.second);
        break;
      case 't': {
        const std::string& marker = c.hour < 12 ? locale.am : locale.pm;
        // A single t gives the marker's first letter ("P"); two or more give the whole marker.
        out += n == 1 ? marker.substr(0, 1) : marker;
        break;
      }
      // Text between single quotes is copied as it stands, without the quotes, and an unclosed
      // quote runs to the end of the picture. i is set here, so the run step below is skipped.
      case '\'': {
        const auto close = picture.find('\'', i + 1);
        const std::size_t end = close == std::string_view::npos ? picture.size() : close;
        out += picture.substr(i + 1, end - i - 1);
        i = end == picture.size() ? end : end + 1;
        continue;
      }
      default:
        // Any other character, separators included, is copied with its whole run.
        out.append(static_cast<std::size_t>(n), ch);
        break;
    }
    i += static_cast<std::size_t>(n);
  }
  return out;
}

std::string CStr(const Variant& v, const LocaleInfo& locale) {
  switch (v.Type()) {
    case VarType::Empty:
      return "";
    case VarType::Null:
      Raise(err::kInvalidUseOfNull);
    case VarType::Boolean:
      return v.AsBool() ? "True" : "False";
    case VarType::Integer:
      return std::to_string(*v.Get<std::int16_t>());
    case VarType::Long:
      return std::to_string(*v.Get<std::int32_t>());
    case VarType::Double:
      return FormatNumber(*v.Get<double>(), locale);
    case VarType::Currency:
      return FormatNumber(v.Get<Currency>()->ToDouble(), locale);
    case VarType::String:
      return v.AsString();
    case VarType::Date: {
      const Date d = v.AsDate();
      // hasTime is true for any fraction, so midnight shows the date alone ("12/31/2003"), while
      // 15:45 adds " 3:45:00 PM".
      const double whole = std::trunc(d.serial);
      const bool hasTime = d.serial != whole;
      // The zero date is no date: only its time shows, midnight included ("12:00:00 AM").
      if (whole == 0) return FormatDatePicture(d, locale.timeFormat, locale);
      std::string text = FormatDatePicture(d, locale.shortDate, locale);
      if (hasTime) text += " " + FormatDatePicture(d, locale.timeFormat, locale);
      return text;
    }
    default:
      RaiseTypeMismatch();
  }
}

double Val(std::string_view text) {
  // Removes blanks, tabs and line breaks wherever they stand, so "1 2 3" reads as 123.
  std::string compact;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') compact += c;
  if (compact.size() > 1 && compact[0] == '&') {
    const char radix = static_cast<char>(std::toupper(static_cast<unsigned char>(compact[1])));
    if (radix == 'H' || radix == 'O') {
      // strtoll stops at the first character it cannot read, so "&HFFZ" gives 255; any other '&'
      // prefix gives 0.
      const long long v = std::strtoll(compact.c_str() + 2, nullptr, radix == 'H' ? 16 : 8);
      return static_cast<double>(v);
    }
    return 0;
  }
  // The longest prefix that reads as a decimal number with an optional exponent.
  std::size_t i = 0;
  if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) ++i;
  const std::size_t digitsStart = i;
  while (i < compact.size() && std::isdigit(static_cast<unsigned char>(compact[i]))) ++i;
  if (i < compact.size() && compact[i] == '.') {
    ++i;
    while (i < compact.size() && std::isdigit(static_cast<unsigned char>(compact[i]))) ++i;
  }
  // With no digit before or after the point, the prefix is no number: "", "-" and "." give 0,
  // while ".5" and "-.5" are read.
  if (i == digitsStart || (i == digitsStart + 1 && compact[digitsStart] == '.')) return 0;
  std::size_t end = i;
  // D and d stand for the exponent as E does. The letter becomes 'e' for strtod, but only when
  // digits follow: "1.5D2" gives 150, while "1E" reads as 1.
  if (i < compact.size() &&
      (compact[i] == 'e' || compact[i] == 'E' || compact[i] == 'd' || compact[i] == 'D')) {
    std::size_t j = i + 1;
    if (j < compact.size() && (compact[j] == '+' || compact[j] == '-')) ++j;
    const std::size_t expDigits = j;
    while (j < compact.size() && std::isdigit(static_cast<unsigned char>(compact[j]))) ++j;
    if (j > expDigits) {
      compact[i] = 'e';
      end = j;
    }
  }
  // strtod reads only the prefix found above; any rest, as in "12abc", is dropped.
  return std::strtod(compact.substr(0, end).c_str(), nullptr);
}

std::string Str(double number) {
  // FormatNumber uses its default locale here, so Str always writes '.': 5 gives " 5", -5 gives
  // "-5" and 0 gives " 0".
  std::string text = FormatNumber(number);
  return number >= 0 ? " " + text : text;
}

}  // namespace platform::automation
