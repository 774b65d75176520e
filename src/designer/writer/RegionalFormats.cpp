/*
 * Builds Excel date, time and date-time number formats from the user's International registry
 * values, with fixed fallbacks where a value is empty. GetDateTimeFormat joins the two others, so
 * all three read the same registry values.
 */
#include "designer/writer/RegionalFormats.h"

#include <string_view>

#include "common/RegistryValues.h"
#include "platform/automation/Conversions.h"
#include "platform/system/Machine.h"

namespace designer::writer {

namespace {

constexpr std::string_view kInternational = "Control Panel\\International";

std::string International(platform::system::Machine& machine, std::string_view name) {
  // The empty-string default makes an absent value come back as "", which the callers treat as not
  // set.
  return platform::automation::CStr(
      common::GetRegistryValue(machine, common::HKEY_CURRENT_USER, kInternational, name,
                               common::kRegSz, platform::automation::Variant(std::string())));
}

}  // namespace

std::string GetShortDateFormat(platform::system::Machine& machine) {
  std::string format = International(machine, "sShortDate");
  if (!format.empty()) return format;
  std::string separator = International(machine, "sDate");
  // With neither value set the result is "MM/dd/yyyy".
  if (separator.empty()) separator = "/";
  return "MM" + separator + "dd" + separator + "yyyy";
}

std::string GetTimePattern(platform::system::Machine& machine) {
  std::string time = International(machine, "sTimeFormat");
  if (!time.empty()) return time;
  std::string separator = International(machine, "sTime");
  // With neither value set the result is "H:mm:ss".
  if (separator.empty()) separator = ":";
  return "H" + separator + "mm" + separator + "ss";
}

std::string GetDateTimeFormat(platform::system::Machine& machine) {
  std::string time = GetTimePattern(machine);
  // Only the first small "t" counts, and everything after it is dropped, including anything after
  // the designator.
  if (const auto designator = time.find('t'); designator != std::string::npos)
    time = time.substr(0, designator) + International(machine, "s1159") + "/" +
           International(machine, "s2359");
  return GetShortDateFormat(machine) + " " + time;
}

}  // namespace designer::writer
