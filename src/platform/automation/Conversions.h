// Conversions of the Basic runtime. Numbers round half to even when they become Integer or Long and
// raise 6 when they do not fit; text converts through the regional settings given as LocaleInfo
// (decimal separator, date and time formats); Val and Str always use ".".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/automation/Variant.h"

namespace platform::automation {

// The regional settings that text conversions need, in the form Windows keeps them
// ("Control Panel\International"). Defaults are those of English (United States).
struct LocaleInfo {
  std::string decimal = ".";
  std::string thousand = ",";
  std::string shortDate = "M/d/yyyy";
  std::string dateSeparator = "/";
  std::string timeFormat = "h:mm:ss tt";
  std::string timeSeparator = ":";
  std::string am = "AM";
  std::string pm = "PM";
};

std::int16_t CInt(const Variant& v, const LocaleInfo& locale = {});
std::int32_t CLng(const Variant& v, const LocaleInfo& locale = {});
double CDbl(const Variant& v, const LocaleInfo& locale = {});
bool CBool(const Variant& v, const LocaleInfo& locale = {});
Date CDate(const Variant& v, const LocaleInfo& locale = {});
// IsDate: a Date, or a text that reads as a date or a time. Like the runtime it reads more than
// CDate takes: a date whose day and month stand the other way round from the short date picture
// (31/12/2003 under M/d/yyyy), and one that begins with a year of three or four digits
// (2003-12-31) under any picture. Numbers and other values are no dates.
bool IsDate(const Variant& v, const LocaleInfo& locale = {});
// Empty gives "", Null raises 94, True/False give "True"/"False", numbers use the locale's
// decimal separator, dates the short date and the time format: the date alone at midnight, the
// time alone on the zero date (so the zero date-time is "12:00:00 AM" in English (United States)).
std::string CStr(const Variant& v, const LocaleInfo& locale = {});

// Val: the number at the start of the text, skipping blanks, tabs and line feeds anywhere in it;
// "&H" and "&O" prefixes read hexadecimal and octal; no number gives 0.
double Val(std::string_view text);
// Str: a number as text with a leading blank when it is not negative.
std::string Str(double number);

// A number as CStr shows it: up to 15 significant digits, scientific only where the runtime uses
// it.
std::string FormatNumber(double number, const LocaleInfo& locale = {});
// A date through a Windows picture ("M/d/yyyy", "dd.MM.yy", "h:mm:ss tt", "HH:mm").
std::string FormatDatePicture(Date date, std::string_view picture, const LocaleInfo& locale = {});

// Banker's rounding to the nearest integer, as CInt and CLng do.
double RoundHalfEven(double value);

}  // namespace platform::automation
