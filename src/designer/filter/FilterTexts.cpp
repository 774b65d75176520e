/*
 * Builds and reads back the value texts the filter editor stores, driven by the field's
 * FilterNode. String values are case-converted, padded in front by the adjustment and quoted,
 * while other types pass through unchanged; dates go to and from fixed-position "dd-mm-yyyy
 * hh:mm:ss" texts. CheckFieldValue chains a length limit, an illegal-character scan and a type
 * conversion. On any failure it rolls the typed text back to the last accepted value of that type,
 * which the caller owns through LastAcceptedValues. Nothing here holds state between calls.
 */
#include "designer/filter/FilterTexts.h"

#include <cmath>
#include <cstdio>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Text.h"

namespace designer::filter {

namespace automation = platform::automation;
using automation::Variant;

namespace {

// QarnConversion and QarnAdjustment codes are read from separate fields, so kLowerCase and kLeft
// both being 108 does not clash.
constexpr std::int32_t kLowerCase = 108;
constexpr std::int32_t kUpperCase = 117;
constexpr std::int32_t kNoAdjustment = 0;
constexpr std::int32_t kLeft = 108;
constexpr std::int32_t kCentred = 99;
constexpr std::int32_t kRight = 114;

constexpr std::int32_t kAnd = 1;
constexpr std::int32_t kOr = 2;

// A quote inside the value would end the literal early: it is doubled, as the ERP's literals
// write it.
std::string QuotedLiteral(std::string_view blanks, std::string_view text) {
  return "'" + std::string(blanks) + automation::Replace(text, "'", "''") + "'";
}

// The blanks in front of a value of `length` characters in a field of `size`.
long LeadingBlanks(std::int32_t adjustment, std::int32_t size, long length) {
  // Worked: a size of 10 and a value of 3 characters leave 7 free. Centred gives 3.5, rounded to
  // 4; right gives 7. A value longer than the field gets no blanks.
  const long free = static_cast<long>(size) - length;
  // Halves go to the even number, as the runtime rounds.
  const long blanks = adjustment == kCentred ? std::lrint(static_cast<double>(free) / 2.0) : free;
  return blanks >= 1 ? blanks : 0;
}

std::string StringFilter(const model::FilterNode& field, const std::string& typed) {
  std::string text = typed;
  // Conversion comes before padding, so the blanks are measured against the converted text.
  if (field.QarnConversion == kLowerCase) text = automation::LCase(text);
  if (field.QarnConversion == kUpperCase) text = automation::UCase(text);
  switch (field.QarnAdjustment) {
    case kNoAdjustment:
    case kLeft:
      return QuotedLiteral("", text);
    case kCentred:
    case kRight:
      return QuotedLiteral(
          std::string(static_cast<std::size_t>(LeadingBlanks(field.QarnAdjustment, field.QarnSize,
                                                             automation::Len(text))),
                      ' '),
          text);
    // An adjustment code outside the four known ones yields an empty filter text.
    default:
      return "";
  }
}

bool HasIllegalCharacter(std::string_view value, std::string_view illegal) {
  // Walks the illegal set one UTF-8 character at a time: a lead byte takes the 10xxxxxx
  // continuation bytes after it. A multi-byte character is therefore looked for whole in the value
  // rather than byte by byte.
  for (std::size_t at = 0; at < illegal.size();) {
    std::size_t length = 1;
    while (at + length < illegal.size() &&
           (static_cast<unsigned char>(illegal[at + length]) & 0xC0) == 0x80)
      ++length;
    if (value.find(illegal.substr(at, length)) != std::string_view::npos) return true;
    at += length;
  }
  return false;
}

// Converts and keeps the value; false when it is no value of the type.
bool Accept(const model::FilterNode& field, const automation::LocaleInfo& locale,
            const std::string& value, LastAcceptedValues& last) {
  // The member is assigned only after the conversion returns, so a value that raises leaves the
  // last accepted value of its type untouched.
  try {
    if (field.QarnType == "long")
      last.longValue = automation::CLng(Variant(value), locale);
    else if (field.QarnType == "double")
      last.doubleValue = automation::CDbl(Variant(value), locale);
    else
      last.textValue = value;
    return true;
  } catch (const automation::AutomationError&) {
    return false;
  }
}

}  // namespace

std::string BeforeBar(std::string_view text) {
  // Without a "|", find returns npos and substr keeps the whole text.
  return std::string(text.substr(0, text.find('|')));
}

bool HoldsFilterSeparator(std::string_view text) {
  return text.find('|') != std::string_view::npos;
}

std::string FixedValueFilter(const model::FilterNode& field, const std::string& text) {
  return field.QarnType == "string" ? StringFilter(field, text) : text;
}

std::string DateValueText(automation::Date date, bool withTime, std::string_view timeSeparator) {
  const automation::CivilDateTime at = date.ToCivil();
  // The width is passed through %0*d; the 8-byte buffer holds a four-digit year with its
  // terminator.
  const auto digits = [](int value, int width) {
    char text[8];
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return std::string(text);
  };
  // Day 7 and month 3 give "07-03-" ahead of the four-digit year.
  std::string text = digits(at.day, 2) + "-" + digits(at.month, 2) + "-" + digits(at.year, 4);
  if (withTime)
    text += " " + digits(at.hour, 2) + std::string(timeSeparator) + digits(at.minute, 2) +
            std::string(timeSeparator) + digits(at.second, 2);
  return text;
}

std::optional<automation::Date> DateOfValueText(std::string_view text, bool withTime) {
  const auto number = [&](std::size_t at, std::size_t length) -> std::optional<int> {
    if (text.size() < at + length) return std::nullopt;
    int value = 0;
    for (const char c : text.substr(at, length)) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    return value;
  };
  automation::CivilDateTime at;
  // Fixed offsets 0, 3 and 6 skip whatever single character separates the parts. A text too short,
  // or with a non-digit at any of these places, gives nothing.
  const auto day = number(0, 2), month = number(3, 2), year = number(6, 4);
  if (!day || !month || !year) return std::nullopt;
  at.day = *day;
  at.month = *month;
  at.year = *year;
  if (withTime) {
    const auto hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    if (!hour || !minute || !second) return std::nullopt;
    at.hour = *hour;
    at.minute = *minute;
    at.second = *second;
  }
  // The day is left to the round trip below; month, hour, minute and second are bounded here.
  if (at.month < 1 || at.month > 12 || at.hour > 23 || at.minute > 59 || at.second > 59)
    return std::nullopt;
  const auto date =
      automation::Date::FromCivil(at.year, at.month, at.day, at.hour, at.minute, at.second);
  // A day the month does not have comes back as another day.
  if (date.ToCivil().day != at.day) return std::nullopt;
  return date;
}

std::optional<std::string> ShownStringValue(const model::FilterNode& field,
                                            std::string_view filter) {
  if (filter.size() < 2) return std::nullopt;
  // The first and last characters are dropped as the quotes. For a right-adjusted field, "'
  // O''Neil'" shows as "O'Neil".
  std::string text = automation::Replace(filter.substr(1, filter.size() - 2), "''", "'");
  if (field.QarnAdjustment == kCentred || field.QarnAdjustment == kRight) {
    const auto value = text.find_first_not_of(' ');
    // A value of blanks only is erased to an empty text.
    text.erase(0, value == std::string::npos ? text.size() : value);
  }
  return text;
}

std::int32_t AndOrConstraintOf(bool joinWithAnd) {
  return joinWithAnd ? kAnd : kOr;
}

bool CheckFieldValue(const model::FilterNode& field, const automation::LocaleInfo& locale,
                     std::string& value, LastAcceptedValues last) {
  // Short-circuit order matters: the conversion, which updates the last accepted value, runs only
  // when the length and character checks already pass.
  if (automation::Len(value) <= field.QarnSize &&
      !HasIllegalCharacter(value, field.QarnIllegalCharacters) &&
      Accept(field, locale, value, last))
    return true;
  // Worked: for a "long" field whose last accepted value is 12, the typed text "1x" fails CLng, so
  // value becomes "12".
  if (field.QarnType == "long")
    value = std::to_string(last.longValue);
  else if (field.QarnType == "double")
    value = automation::CStr(Variant(last.doubleValue), locale);
  else
    value = last.textValue;
  return false;
}

long FindEnumerateIndex(const model::FilterNode& field, std::int32_t constant) {
  if (!field.QarnEnumerates) return -1;
  long position = 0;
  // The position counts every item, including those whose constant does not match.
  for (const auto& item : *field.QarnEnumerates) {
    const std::string text = automation::CStr(item.value);
    const auto bar = text.find('|');
    // An item with no "|" hands an empty text to CDbl.
    const std::string number = bar == std::string::npos ? std::string() : text.substr(bar + 1);
    if (automation::CDbl(Variant(number)) == static_cast<double>(constant)) return position;
    ++position;
  }
  return -1;
}

}  // namespace designer::filter
