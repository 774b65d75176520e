/*
 * Rearranges a day/month/year text from the ERP into the user's short-date order. ConvertErpDate
 * reads the format and separator for the user's default LCID through GetLocaleString and passes
 * them, with the text, to ReorderDateParts. The local InStr, Left and Mid copy the runtime's
 * 1-based text functions, so malformed input fails the way those functions do:
 * kInvalidProcedureCall on a negative length.
 */
#include "exchange/records/modConvertDate.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/automation/AutomationError.h"
#include "platform/system/Locale.h"
#include "platform/system/Machine.h"

namespace exchange::records::modConvertDate {

namespace automation = platform::automation;
namespace lctype = platform::system::lctype;

namespace {

// The runtime's text functions, positions from 1.

// InStr(start, text, find): the position of find at or after start, 0 when there is none; an empty
// find is found at start.
long InStr(long start, std::string_view text, std::string_view find) {
  // An empty text yields 0 even for an empty find, and a start past the end yields 0.
  if (text.empty() || start > static_cast<long>(text.size())) return 0;
  // The 1-based start becomes a 0-based offset, and the hit is returned 1-based: InStr(1,
  // "M/d/yyyy", "/") finds offset 1 and returns 2.
  const auto at = text.find(find, static_cast<std::size_t>(start - 1));
  return at == std::string_view::npos ? 0 : static_cast<long>(at) + 1;
}

std::string Left(std::string_view text, long length) {
  // A length past the end is clipped by substr and only a negative one raises; a missing separator
  // fails this way, because InStr gives 0 and the call becomes Left(text, -1).
  if (length < 0) automation::Raise(automation::err::kInvalidProcedureCall);
  return std::string(text.substr(0, static_cast<std::size_t>(length)));
}

// Mid(text, start[, length]): nothing when start lies past the end.
std::string Mid(std::string_view text, long start, std::optional<long> length = std::nullopt) {
  if (start < 1 || (length && *length < 0))
    automation::Raise(automation::err::kInvalidProcedureCall);
  if (start > static_cast<long>(text.size())) return {};
  const std::string_view rest = text.substr(static_cast<std::size_t>(start - 1));
  if (!length) return std::string(rest);
  return std::string(rest.substr(0, static_cast<std::size_t>(*length)));
}

}  // namespace

std::string ConvertErpDate(platform::system::Machine& machine, std::string text,
                           std::int16_t withTime) {
  const platform::system::Locale& locale = machine.locale();
  const std::uint32_t lcid = locale.GetUserDefaultLCID();
  const std::string format = GetLocaleString(locale, lcid, lctype::LOCALE_SSHORTDATE);
  const std::string separator = GetLocaleString(locale, lcid, lctype::LOCALE_SDATE);
  return ReorderDateParts(format, separator, text, withTime);
}

std::string GetLocaleString(const platform::system::Locale& locale, std::uint32_t lcid,
                            std::uint32_t item) {
  const int needed = locale.GetLocaleInfoA(lcid, item, nullptr, 0);
  if (needed == 0) return {};
  std::vector<char> buffer(static_cast<std::size_t>(needed), ' ');
  const int written = locale.GetLocaleInfoA(lcid, item, buffer.data(), needed);
  if (written == 0) return {};
  // The written count includes the terminating null, so written - 1 keeps only the characters.
  return std::string(buffer.data(), static_cast<std::size_t>(written - 1));
}

std::string ReorderDateParts(std::string_view format, std::string_view separator,
                             std::string_view text, std::int16_t withTime) {
  const long p1 = InStr(1, format, separator);
  const long p2 = InStr(p1 + 1, format, separator);
  // With "M/d/yyyy" and "/": p1 = 2, p2 = 4, the parts are "M", "d" and "yyyy", and the key is
  // "Mdy".
  const std::string key = Left(Left(format, p1 - 1), 1) +
                          Left(Mid(format, p1 + 1, p2 - p1 - 1), 1) + Left(Mid(format, p2 + 1), 1);

  const long q1 = InStr(1, text, "/");
  const long q2 = InStr(q1 + 1, text, "/");
  const std::string day = Left(text, q1 - 1);
  const std::string month = Mid(text, q1 + 1, q2 - q1 - 1);
  // With "31/12/2003 23:59:59" and withTime 1: q1 = 3, q2 = 6, day "31", month "12", and year
  // Mid(text, 7, 4) = "2003".
  const std::string year = withTime == 1 ? Mid(text, q2 + 1, 4) : Mid(text, q2 + 1);

  const std::string sep(separator);
  std::string result;
  if (key == "Mdy")
    result = month + sep + day + sep + year;
  else if (key == "yMd")
    result = year + sep + month + sep + day;
  else if (key == "ydM")
    result = year + sep + day + sep + month;
  else
    result = std::string(text);

  // q2 + 6 skips the four year digits and the one separating character, so in the example above
  // the time starts at position 12 and Mdy gives "12/31/2003 23:59:59". An unchanged text already
  // carries its time, which is why nothing is appended then.
  if (withTime == 1 && result != text) result += " " + Mid(text, q2 + 6);
  return result;
}

}  // namespace exchange::records::modConvertDate
