#include "designer/filter/FilterTexts.h"

#include <cmath>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Text.h"

namespace designer::filter {

namespace automation = platform::automation;
using automation::Variant;

namespace {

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
  const long free = static_cast<long>(size) - length;
  // Halves go to the even number, as the runtime rounds.
  const long blanks = adjustment == kCentred ? std::lrint(static_cast<double>(free) / 2.0) : free;
  return blanks >= 1 ? blanks : 0;
}

std::string StringFilter(const model::FilterNode& field, const std::string& typed) {
  std::string text = typed;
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
    default:
      return "";
  }
}

bool HasIllegalCharacter(std::string_view value, std::string_view illegal) {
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
  return std::string(text.substr(0, text.find('|')));
}

std::string FixedValueFilter(const model::FilterNode& field, const std::string& text) {
  return field.QarnType == "string" ? StringFilter(field, text) : text;
}

std::int32_t AndOrConstraintOf(bool joinWithAnd) {
  return joinWithAnd ? kAnd : kOr;
}

bool CheckFieldValue(const model::FilterNode& field, const automation::LocaleInfo& locale,
                     std::string& value, LastAcceptedValues last) {
  if (automation::Len(value) <= field.QarnSize &&
      !HasIllegalCharacter(value, field.QarnIllegalCharacters) &&
      Accept(field, locale, value, last))
    return true;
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
  for (const auto& item : *field.QarnEnumerates) {
    const std::string text = automation::CStr(item.value);
    const auto bar = text.find('|');
    const std::string number = bar == std::string::npos ? std::string() : text.substr(bar + 1);
    if (automation::CDbl(Variant(number)) == static_cast<double>(constant)) return position;
    ++position;
  }
  return -1;
}

}  // namespace designer::filter
