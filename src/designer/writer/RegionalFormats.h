// Excel number formats for dates and times, made from the user's regional settings as the
// registry holds them (HKEY_CURRENT_USER\Control Panel\International). Missing values count as
// empty here, not as the defaults of the system locale.
#pragma once

#include <string>

namespace platform::system {
class Machine;
}

namespace designer::writer {

// "sShortDate" unchanged when it is set; otherwise "MM", "dd" and "yyyy" joined by "sDate" (by
// "/" when that is empty too).
std::string GetShortDateFormat(platform::system::Machine& machine);

// The user's time pattern: "sTimeFormat", or "H", "mm" and "ss" joined by "sTime" (":" when
// empty).
std::string GetTimePattern(platform::system::Machine& machine);

// GetShortDateFormat, a blank and the time part: GetTimePattern, except that a time part holding a
// small "t" (a designator such as "tt") has everything from that "t" on replaced by "s1159", "/"
// and "s2359" ("h:mm tt" -> "h:mm AM/PM").
std::string GetDateTimeFormat(platform::system::Machine& machine);

}  // namespace designer::writer
