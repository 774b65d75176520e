// The ERP sends dates as text in day, month, year order with "/" between the parts ("31/12/2003";
// a date-time "31/12/2003 23:59:59": day, month, four-digit year, one separating character, the
// time). The runtime reads a date text in the order of the user's short-date format, so before a
// record fetch turns such a text into a date it is rearranged into that order here. Both the
// workbook server and the document generator fetch records, and both use this one module.
//
// The user's settings are asked for again on every call: a change to the regional settings counts
// from the next value on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::system {
class Locale;
class Machine;
}  // namespace platform::system

namespace exchange::records::modConvertDate {

// The ERP text in the order of the user's short-date format (LOCALE_SSHORTDATE), joined by the
// user's date separator (LOCALE_SDATE). withTime: 0 a date, 1 a date-time.
std::string ConvertErpDate(platform::system::Machine& machine, std::string text,
                           std::int16_t withTime);

// A locale item the way the program asks Windows for it: first the size the value needs, then the
// value into a buffer of that size. "" when either answer is 0.
std::string GetLocaleString(const platform::system::Locale& locale, std::uint32_t lcid,
                            std::uint32_t item);

// The rearrangement, positions counted from 1, every search exact:
//  1. the format is cut at the first separator and the first one after it into three parts;
//  2. the key is the first character of each part ("Mdy" for M/d/yyyy, "dMy" for dd.MM.yyyy);
//  3. the text is cut at its first "/" and the first "/" after it: day, month, and the year (the
//     four characters after the second "/" with withTime 1, else all of them);
//  4. "Mdy": month, day, year; "yMd": year, month, day; "ydM": year, day, month, each joined by the
//     separator; "dMy" and any other key: the text unchanged;
//  5. with withTime 1 and a result other than the text: one blank and the text from the sixth
//     character after the second "/" (its time) appended.
// A format with the separator fewer than twice, or a text with fewer than two "/", raises 5 (a cut
// of negative length, as the runtime's Left and Mid raise it). An empty separator leaves the parts
// of the format without their first letters, so no key matches and the text comes back unchanged;
// a separator of several characters does the same.
std::string ReorderDateParts(std::string_view format, std::string_view separator,
                             std::string_view text, std::int16_t withTime);

}  // namespace exchange::records::modConvertDate
