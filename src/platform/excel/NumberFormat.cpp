/*
 * Turns a cell value and an Excel number format code into display text, tells date codes from
 * number codes, and swaps separators between stored and regional notation. SplitSections cuts a
 * code into sections at ";", Tokenize turns one section into tokens, and FormatDate or
 * FormatNumberSection walks those tokens to build the text; FormatCellText picks the section by
 * the value's type and sign. The same tokenizer decides whether a section is a date section, so
 * IsDateFormat, ReplaceSeparators and formatting all agree on it. LocaleInfo supplies the decimal
 * and thousands separators and the AM/PM designators, and no state is kept between calls.
 */
#include "platform/excel/NumberFormat.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/automation/Date.h"

namespace platform::excel {
namespace {

using automation::LocaleInfo;

// Indexed by month minus one; "mmm" takes the first three letters and five or more m's take only
// the first letter.
constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};
// Sunday sits at index 0 and is read with Weekday() minus one, so a Weekday of 1 gives Sunday.
constexpr const char* kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

// Casting to unsigned char first keeps std::tolower defined for bytes above 127, such as parts of
// UTF-8 text.
char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Only the first prefix.size() characters are compared, so the text may run on past the prefix.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (Lower(text[i]) != Lower(prefix[i])) return false;
  return true;
}

enum class Kind {
  Literal,
  Digit,
  Point,
  Comma,
  Percent,
  Exponent,
  Date,
  Elapsed,
  AmPm,
  Text,
  General
};

// count is the run length of a date letter or of the letters inside an elapsed bracket; minutes is
// set by the second pass of Tokenize.
struct Token {
  Kind kind;
  std::string text;  // literal text, digit placeholder, "E+"/"E-", "AM/PM"/"A/P"
  char letter = 0;   // y m d h s for dates
  int count = 0;
  bool minutes = false;
};

// Sections of a code, split at ";" outside literals.
std::vector<std::string_view> SplitSections(std::string_view code) {
  // Escapes skip their next character here, so "\;" or "_;" does not split; "0;[Red]-0;\"a;b\""
  // gives the three sections "0", "[Red]-0" and "\"a;b\"".
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  bool quoted = false, bracket = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (quoted) {
      quoted = c != '"';
    } else if (bracket) {
      bracket = c != ']';
    } else if (c == '"') {
      quoted = true;
    } else if (c == '[') {
      bracket = true;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;
    } else if (c == ';') {
      sections.push_back(code.substr(start, i - start));
      start = i + 1;
    }
  }
  // The last section is always pushed, so even an empty code yields one empty section and callers
  // may read sections[0] without a check.
  sections.push_back(code.substr(start));
  return sections;
}

std::vector<Token> Tokenize(std::string_view s) {
  std::vector<Token> tokens;
  // Adjacent literal characters merge into one Literal token, so "\"kg\" \\x" becomes the single
  // literal "kg x".
  auto literal = [&](std::string text) {
    if (!tokens.empty() && tokens.back().kind == Kind::Literal)
      tokens.back().text += text;
    else
      tokens.push_back({Kind::Literal, std::move(text)});
  };
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    const char l = Lower(c);
    if (c == '"') {
      const auto close = s.find('"', i + 1);
      // Without a closing quote the rest of the section is literal; i then passes the end and the
      // loop stops.
      const std::size_t end = close == std::string_view::npos ? s.size() : close;
      literal(std::string(s.substr(i + 1, end - i - 1)));
      i = end + 1;
    } else if (c == '\\') {
      // A backslash at the very end adds nothing, and the step of two ends the loop.
      if (i + 1 < s.size()) literal(std::string(1, s[i + 1]));
      i += 2;
    } else if (c == '_') {
      // "_x" leaves a space for the width of x, rendered here as one space, and "*x" below drops
      // its fill character altogether.
      literal(" ");
      i += 2;
    } else if (c == '*') {
      i += 2;
    } else if (c == '[') {
      // A bracket holding one letter h, m or s repeated ("[h]", "[mm]") becomes an Elapsed token;
      // "[$abc-...]" contributes "abc" as literal text (everything after "$" when there is no
      // "-"); any other bracket is dropped.
      const auto close = s.find(']', i);
      const std::size_t end = close == std::string_view::npos ? s.size() : close;
      const std::string_view inside = s.substr(i + 1, end - i - 1);
      const char first = inside.empty() ? 0 : Lower(inside.front());
      bool run = !inside.empty() && (first == 'h' || first == 'm' || first == 's');
      for (char ch : inside) run = run && Lower(ch) == first;
      if (run) {
        tokens.push_back({Kind::Elapsed, "", first, static_cast<int>(inside.size())});
      } else if (!inside.empty() && inside.front() == '$') {
        literal(std::string(inside.substr(1, inside.find('-') - 1)));
      }
      i = end + 1;
    } else if (StartsWithNoCase(s.substr(i), "General")) {
      tokens.push_back({Kind::General});
      i += 7;
    } else if (StartsWithNoCase(s.substr(i), "AM/PM")) {
      tokens.push_back({Kind::AmPm, "AM/PM"});
      i += 5;
    } else if (StartsWithNoCase(s.substr(i), "A/P")) {
      tokens.push_back({Kind::AmPm, "A/P"});
      i += 3;
    } else if (c == '0' || c == '#' || c == '?') {
      tokens.push_back({Kind::Digit, std::string(1, c)});
      ++i;
    } else if (c == '.') {
      tokens.push_back({Kind::Point});
      ++i;
    } else if (c == ',') {
      tokens.push_back({Kind::Comma});
      ++i;
    } else if (c == '%') {
      tokens.push_back({Kind::Percent});
      ++i;
    } else if (l == 'e' && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) {
      tokens.push_back({Kind::Exponent, std::string("E") + s[i + 1]});
      i += 2;
    } else if (l == 'y' || l == 'm' || l == 'd' || l == 'h' || l == 's') {
      std::size_t j = i;
      while (j < s.size() && Lower(s[j]) == l) ++j;
      tokens.push_back({Kind::Date, "", l, static_cast<int>(j - i)});
      i = j;
    } else if (c == '@') {
      tokens.push_back({Kind::Text});
      ++i;
    } else {
      literal(std::string(1, c));
      ++i;
    }
  }
  // "m" right after an hour or right before seconds is minutes.
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    Token& t = tokens[k];
    // Three or more m's always name the month. For one or two, the nearest date part before
    // decides first (minutes after an h), and only when that fails is the nearest date part after
    // checked (minutes before an s): "h:mm" and "mm:ss" give minutes, "mm/dd" a month.
    if (t.kind != Kind::Date || t.letter != 'm' || t.count > 2) continue;
    for (std::size_t p = k; p-- > 0;) {
      if (tokens[p].kind == Kind::Date || tokens[p].kind == Kind::Elapsed) {
        t.minutes = tokens[p].letter == 'h';
        break;
      }
    }
    for (std::size_t n = k + 1; n < tokens.size() && !t.minutes; ++n) {
      if (tokens[n].kind == Kind::Date || tokens[n].kind == Kind::Elapsed) {
        t.minutes = tokens[n].letter == 's';
        break;
      }
    }
  }
  return tokens;
}

// A single date, elapsed or AM/PM token makes the whole section a date section, after which its
// digit placeholders and separators print as FormatDate handles them.
bool HasDateTokens(const std::vector<Token>& tokens) {
  for (const Token& t : tokens)
    if (t.kind == Kind::Date || t.kind == Kind::Elapsed || t.kind == Kind::AmPm) return true;
  return false;
}

// Pads on the left only and never truncates: Pad(5, 2) is "05", Pad(123, 2) stays "123".
std::string Pad(long long v, int width) {
  std::string text = std::to_string(v);
  while (static_cast<int>(text.size()) < width) text.insert(text.begin(), '0');
  return text;
}

std::string FormatDate(double serial, const std::vector<Token>& tokens, const LocaleInfo& locale) {
  // Serials below zero or past this bound render as a row of '#'.
  if (serial < 0 || serial > 2958465.99999) return "########";
  // Rounding to whole seconds first lets a fraction just short of midnight roll into the next day;
  // serial 1.5 gives 129600 seconds, day 1 and secondsOfDay 43200, hour 12.
  const long long totalSeconds = std::llround(serial * 86400.0);
  const long long days = totalSeconds / 86400;
  const long long secondsOfDay = totalSeconds % 86400;
  const automation::Date date{static_cast<double>(days)};
  const automation::CivilDateTime c = date.ToCivil();
  const int hour = static_cast<int>(secondsOfDay / 3600);
  const int minute = static_cast<int>(secondsOfDay / 60 % 60);
  const int second = static_cast<int>(secondsOfDay % 60);
  // One AM/PM token anywhere in the section switches every hour in it to the 12-hour clock.
  bool twelveHour = false;
  for (const Token& t : tokens) twelveHour = twelveHour || t.kind == Kind::AmPm;
  std::string out;
  for (const Token& t : tokens) {
    switch (t.kind) {
      case Kind::Literal:
        out += t.text;
        break;
      case Kind::Date:
        switch (t.letter) {
          case 'y':
            // One or two y's give the year modulo 100 in two digits; three or more give the full
            // year.
            out += t.count <= 2 ? Pad(c.year % 100, 2) : std::to_string(c.year);
            break;
          case 'm':
            // Minutes pad to the run length; otherwise one or two m's give the month number, three
            // the abbreviated name, four the full name and more the first letter.
            if (t.minutes)
              out += Pad(minute, t.count);
            else if (t.count <= 2)
              out += Pad(c.month, t.count);
            else if (t.count == 3)
              out += std::string(kMonths[c.month - 1]).substr(0, 3);
            else if (t.count == 4)
              out += kMonths[c.month - 1];
            else
              out += kMonths[c.month - 1][0];
            break;
          case 'd':
            // One or two d's give the day of the month, three the abbreviated weekday, four or
            // more the full weekday.
            if (t.count <= 2)
              out += Pad(c.day, t.count);
            else if (t.count == 3)
              out += std::string(kDays[date.Weekday() - 1]).substr(0, 3);
            else
              out += kDays[date.Weekday() - 1];
            break;
          case 'h': {
            // On the 12-hour clock hour 0 shows as 12 and hour 13 as 1; the width is capped at
            // two, so "hhh" pads like "hh".
            const int h = twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
            out += Pad(h, std::min(t.count, 2));
            break;
          }
          case 's':
            out += Pad(second, std::min(t.count, 2));
            break;
        }
        break;
      case Kind::Elapsed:
        // Elapsed units count from serial zero including whole days: serial 1.5 shows 36 under
        // "[h]" and 2160 under "[mm]".
        if (t.letter == 'h')
          out += Pad(totalSeconds / 3600, t.count);
        else if (t.letter == 'm')
          out += Pad(totalSeconds / 60, t.count);
        else
          out += Pad(totalSeconds, t.count);
        break;
      case Kind::AmPm: {
        const bool am = hour < 12;
        // An empty regional designator falls back to "AM" or "PM"; "A/P" takes only the first byte
        // of the designator.
        std::string marker =
            am ? (locale.am.empty() ? "AM" : locale.am) : (locale.pm.empty() ? "PM" : locale.pm);
        out += t.text == "A/P" ? marker.substr(0, 1) : marker;
        break;
      }
      case Kind::Point:
        // In a date a point is a separator like any other.
        out += ".";
        break;
      case Kind::Digit:
        // In a date section a "0" placeholder prints a literal 0 while "#" and "?" print nothing.
        out += t.text == "0" ? "0" : "";
        break;
      case Kind::Comma:
        out += ",";
        break;
      case Kind::Percent:
        out += "%";
        break;
      default:
        break;
    }
  }
  return out;
}

// Digits of a non-negative number rounded half away from zero to `decimals` places.
std::string FixedDigits(double value, int decimals) {
  // The value is rounded with std::round before printing because printf may round an exact tie to
  // even: 0.125 to two places becomes 12.5, rounded to 13, printed "0.13".
  const double scale = std::pow(10.0, decimals);
  // A fixed rendering of a large double can run past three hundred digits; snprintf truncates
  // anything longer than the buffer.
  char buf[400];
  // Past this size the scaled value is printed without the extra rounding step.
  if (value * scale < 4.5e15) {
    const double rounded = std::round(value * scale) / scale;
    std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
  } else {
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  }
  return buf;
}

// A separator goes before each group of three counted from the right: "1234567" becomes
// "1,234,567".
std::string Group(const std::string& digits, const std::string& separator) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

// Runs in two passes: the first collects the placeholders and the scaling they imply, the second
// writes literals and digits in token order. The caller passes the value already made
// non-negative.
std::string FormatNumberSection(double value, const std::vector<Token>& tokens,
                                const LocaleInfo& locale, bool* nonZero) {
  // Placeholders of the integer part, the fraction and the exponent.
  std::string intPlaces, fracPlaces, expPlaces;
  int percents = 0, scale = 0;
  bool thousands = false, point = false, exponent = false;
  std::string expSign;
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    const Token& t = tokens[k];
    if (t.kind == Kind::Digit) {
      (exponent ? expPlaces : point ? fracPlaces : intPlaces) += t.text;
    } else if (t.kind == Kind::Point && !exponent) {
      point = true;
    } else if (t.kind == Kind::Percent) {
      ++percents;
    } else if (t.kind == Kind::Exponent) {
      exponent = true;
      expSign = t.text.substr(1);
    } else if (t.kind == Kind::Comma && !point && !exponent) {
      bool digitAfter = false;
      for (std::size_t n = k + 1; n < tokens.size(); ++n) {
        if (tokens[n].kind == Kind::Point) break;
        digitAfter = digitAfter || tokens[n].kind == Kind::Digit;
      }
      if (digitAfter && !intPlaces.empty())
        thousands = true;
      else if (!intPlaces.empty())
        ++scale;
    }
  }
  for (int p = 0; p < percents; ++p) value *= 100;
  for (int s = 0; s < scale; ++s) value /= 1000;
  const int decimals = static_cast<int>(fracPlaces.size());
  long exponentValue = 0;
  // The exponent leaves as many integer digits as there are integer placeholders, at least one:
  // "0.00E+00" turns 12345 into exponent 4 and mantissa 1.2345, shown "1.23E+04".
  if (exponent && value != 0) {
    const int intCount = std::max<int>(1, static_cast<int>(intPlaces.size()));
    exponentValue = static_cast<long>(std::floor(std::log10(value))) - (intCount - 1);
    value /= std::pow(10.0, exponentValue);
    // Rounding can carry into an extra digit: 9.996 under "0.00E+00" rounds to "10.00", so the
    // mantissa becomes 0.9996 with exponent 1 and shows "1.00E+01".
    if (std::stod(FixedDigits(value, decimals)) >= std::pow(10.0, intCount)) {
      value /= 10;
      ++exponentValue;
    }
  }
  std::string fixed = FixedDigits(value, decimals);
  const auto dot = fixed.find('.');
  std::string intDigits = fixed.substr(0, dot);
  std::string fracDigits = dot == std::string::npos ? "" : fixed.substr(dot + 1);
  *nonZero = fixed.find_first_of("123456789") != std::string::npos;
  // A lone zero integer part is dropped so "#.00" shows 0.5 as ".50"; the loop below restores it
  // for a "0" placeholder.
  if (intDigits == "0") intDigits.clear();
  // Placeholders "0" and "?" ask for a digit or a blank where the number has none.
  for (std::size_t k = intDigits.size(); k < intPlaces.size(); ++k) {
    const char place = intPlaces[intPlaces.size() - 1 - k];
    if (place == '0') intDigits.insert(intDigits.begin(), '0');
    if (place == '?') intDigits.insert(intDigits.begin(), ' ');
  }
  if (thousands) intDigits = Group(intDigits, locale.thousand);
  // Trailing fraction zeros are trimmed from the right until a non-zero digit or a "0"
  // placeholder: "0.0#" shows 1.5 as "1.5", while "?" turns such a zero into a space.
  for (std::size_t k = fracPlaces.size(); k-- > 0;) {
    if (fracDigits[k] != '0' || fracPlaces[k] == '0') break;
    if (fracPlaces[k] == '#') fracDigits.erase(k, 1);
    if (fracPlaces[k] == '?') fracDigits[k] = ' ';
  }
  std::string out;
  bool intDone = false, fracDone = false, expDone = false, afterPoint = false, afterExp = false;
  for (const Token& t : tokens) {
    switch (t.kind) {
      case Kind::Literal:
        out += t.text;
        break;
      // The whole integer part is written at the first integer placeholder and the whole fraction
      // at the first fraction placeholder; later placeholders of the same part add nothing.
      case Kind::Digit:
        if (afterExp) {
          if (!expDone) {
            // The exponent pads to its placeholder count; "E+" shows a plus for a positive
            // exponent, "E-" shows only the minus.
            std::string e = Pad(std::labs(exponentValue), static_cast<int>(expPlaces.size()));
            out += (exponentValue < 0 ? "-" : expSign == "+" ? "+" : "") + e;
            expDone = true;
          }
        } else if (afterPoint) {
          if (!fracDone) out += fracDigits;
          fracDone = true;
        } else {
          if (!intDone) out += intDigits;
          intDone = true;
        }
        break;
      case Kind::Point:
        if (!afterExp) {
          // A point writes the integer digits first when no integer placeholder came before it, as
          // in ".00".
          if (!intDone) out += intDigits;
          intDone = true;
          out += locale.decimal;
          afterPoint = true;
        }
        break;
      case Kind::Percent:
        out += "%";
        break;
      case Kind::Exponent:
        out += "E";
        afterExp = true;
        break;
      case Kind::General:
        // A General token shows the value after any percent or thousands scaling.
        out += FormatGeneral(value, locale);
        break;
      case Kind::Text:
      // Commas print nothing here because grouping and scaling were applied in the first pass.
      case Kind::Comma:
      default:
        break;
    }
  }
  return out;
}

std::string FormatSectionValue(double value, std::string_view section, const LocaleInfo& locale,
                               bool* nonZero) {
  const std::vector<Token> tokens = Tokenize(section);
  *nonZero = value != 0;
  if (HasDateTokens(tokens)) return FormatDate(value, tokens, locale);
  return FormatNumberSection(value, tokens, locale, nonZero);
}

bool IsGeneralSection(std::string_view section) {
  std::string_view s = section;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  // A blank section, or exactly "General" in any case with surrounding spaces, counts as General.
  return s.empty() || (s.size() == 7 && StartsWithNoCase(s, "General"));
}

// Follows the same quote, bracket and escape rules as SplitSections; date sections are copied
// unchanged since their points and commas are plain separators.
std::string ReplaceSeparators(std::string_view code, const std::string& fromPoint,
                              const std::string& fromComma, const std::string& toPoint,
                              const std::string& toComma) {
  std::string out;
  const auto sections = SplitSections(code);
  for (std::size_t n = 0; n < sections.size(); ++n) {
    if (n > 0) out += ';';
    const std::string_view s = sections[n];
    const bool date = HasDateTokens(Tokenize(s));
    bool quoted = false, bracket = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const char c = s[i];
      if (quoted || bracket || date) {
        if (quoted && c == '"') quoted = false;
        if (bracket && c == ']') bracket = false;
        out += c;
        continue;
      }
      if (c == '"') quoted = true;
      if (c == '[') bracket = true;
      if (c == '\\' || c == '_' || c == '*') {
        out += s.substr(i, 2);
        ++i;
      } else if (s.substr(i).starts_with(fromPoint)) {
        out += toPoint;
        // The step is one less than the separator's length because the loop adds one, which allows
        // multi-byte separators.
        i += fromPoint.size() - 1;
      } else if (s.substr(i).starts_with(fromComma)) {
        out += toComma;
        i += fromComma.size() - 1;
      } else {
        out += c;
      }
    }
  }
  return out;
}

}  // namespace

// Magnitudes from 1e11 upward print in scientific form with at most six significant digits,
// trailing zeros dropped: 123456789012 gives "1.23457E+11".
std::string FormatGeneral(double number, const LocaleInfo& locale) {
  if (number == 0) return "0";
  const double magnitude = std::fabs(number);
  char buf[64];
  auto scientific = [&] {
    std::snprintf(buf, sizeof buf, "%.5E", number);
    std::string text = buf;
    const auto e = text.find('E');
    std::string mantissa = text.substr(0, e);
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
    return mantissa + text.substr(e);
  };
  std::string text;
  if (magnitude >= 1e11) {
    text = scientific();
  } else {
    const int intDigits =
        magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    // Integer and fraction digits together stay within ten: 3.14159265358979 has one integer
    // digit, so nine decimals give "3.141592654".
    const int decimals = std::max(0, 10 - intDigits);
    if (magnitude < 1e-4) {
      // Fixed notation only while it keeps the number's first six significant digits.
      const int zeros = -static_cast<int>(std::floor(std::log10(magnitude))) - 1;
      std::snprintf(buf, sizeof buf, "%.5E", magnitude);
      std::string mantissa(buf, std::string(buf).find('E'));
      while (mantissa.back() == '0') mantissa.pop_back();
      const int significant = static_cast<int>(mantissa.size()) - (mantissa.size() > 1 ? 1 : 0);
      // Nine or more leading zeros, or more digits than fit after them, switch to scientific form.
      if (zeros >= 9 || significant > 9 - zeros) text = scientific();
    }
    if (text.empty()) {
      std::snprintf(buf, sizeof buf, "%.*f", decimals, number);
      text = buf;
      if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
      }
      if (text == "-0") text = "0";
    }
  }
  // Only the first point is swapped for the regional decimal; the exponent part keeps its form.
  if (const auto dot = text.find('.'); dot != std::string::npos && locale.decimal != ".")
    text.replace(dot, 1, locale.decimal);
  return text;
}

std::string FormatCellText(const CellValue& value, std::string_view code,
                           const LocaleInfo& locale) {
  // Empty cells show nothing and logical values show TRUE or FALSE whatever the code.
  if (value.IsEmpty()) return "";
  if (const auto b = value.Logical()) return *b ? "TRUE" : "FALSE";
  const auto sections = SplitSections(code);
  if (const auto cellText = value.Text()) {
    const std::string_view text = *cellText;
    std::string_view section;
    // Text uses the fourth section, or a lone section containing "@"; otherwise it shows
    // unchanged, and in the chosen section only literals and "@" produce output.
    if (sections.size() >= 4)
      section = sections[3];
    else if (sections.size() == 1 && sections[0].find('@') != std::string_view::npos)
      section = sections[0];
    else
      return std::string(text);
    std::string out;
    for (const Token& t : Tokenize(section)) {
      if (t.kind == Kind::Literal) out += t.text;
      if (t.kind == Kind::Text) out += text;
    }
    return out;
  }
  // Once empty, logical and text are ruled out the value is taken to hold a number.
  const double number = *value.Number();
  std::string_view section = sections[0];
  bool minus = false;
  // One section serves every number and gets a minus sign added; with two, negatives use the
  // second without an added sign; with three or more, zero uses the third. "0;(0)" shows -5 as
  // "(5)".
  if (sections.size() == 1 || (sections.size() == 2 && number >= 0) ||
      (sections.size() >= 3 && number > 0)) {
    section = sections[0];
    minus = number < 0;
  } else if (number < 0) {
    section = sections[1];
  } else {
    section = sections[2];
  }
  // A lone text section shows numbers as General.
  const bool textOnly = sections.size() == 1 && section.find('@') != std::string_view::npos;
  if (IsGeneralSection(section) || textOnly)
    return FormatGeneral(minus || number >= 0 ? number : -number, locale);
  bool nonZero = false;
  std::string text = FormatSectionValue(std::fabs(number), section, locale, &nonZero);
  // The minus goes on only when the shown digits are not all zero.
  return minus && nonZero ? "-" + text : text;
}

bool IsDateFormat(std::string_view code) {
  // Only the first section decides, so "0;mm" is not a date code.
  return HasDateTokens(Tokenize(SplitSections(code)[0]));
}

std::string LocalFormatCode(std::string_view code, const LocaleInfo& locale) {
  if (locale.decimal == "." && locale.thousand == ",") return std::string(code);
  return ReplaceSeparators(code, ".", ",", locale.decimal, locale.thousand);
}

std::string FormatCodeFromLocal(std::string_view local, const LocaleInfo& locale) {
  if (locale.decimal == "." && locale.thousand == ",") return std::string(local);
  return ReplaceSeparators(local, locale.decimal, locale.thousand, ".", ",");
}

// Each run of one character is handled at once: "M" months, "H" hours, "t" the AM/PM marker,
// lowercase m kept for Tokenize's minutes rule.
std::string DateFormatFromPicture(std::string_view picture) {
  std::string out;
  for (std::size_t i = 0; i < picture.size();) {
    const char c = picture[i];
    std::size_t n = 1;
    while (i + n < picture.size() && picture[i + n] == c) ++n;
    switch (c) {
      case 'd':
      case 'y':
      case 's':
      case 'm':
        out.append(n, c);
        break;
      case 'M':
        out.append(n, 'm');
        break;
      case 'h':
      case 'H':
        out.append(n, 'h');
        break;
      case 't':
        out += n == 1 ? "A/P" : "AM/PM";
        break;
      case '\'': {
        // Text in single quotes becomes a double-quoted literal; without a closing quote it runs
        // to the end.
        const auto close = picture.find('\'', i + 1);
        const std::size_t end = close == std::string_view::npos ? picture.size() : close;
        out += "\"" + std::string(picture.substr(i + 1, end - i - 1)) + "\"";
        i = end + 1;
        // The continue skips the step by n because i is already past the closing quote.
        continue;
      }
      default:
        // Other letters are quoted so that Tokenize does not read them as date codes.
        if (std::isalpha(static_cast<unsigned char>(c)))
          out += "\"" + std::string(n, c) + "\"";
        else
          out.append(n, c);
        break;
    }
    i += n;
  }
  return out;
}

}  // namespace platform::excel
