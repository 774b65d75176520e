#include "platform/system/Locale.h"

#include <cstdlib>

#include "platform/system/Registry.h"

namespace platform::system {
namespace {

struct Default {
  std::string_view name;
  std::string_view value;
  std::uint32_t lctype;
};

constexpr Default kDefaults[] = {
    {"Locale", "00000409", lctype::LOCALE_ILANGUAGE},
    {"sLanguage", "ENU", lctype::LOCALE_SLANGUAGE},
    {"sDecimal", ".", lctype::LOCALE_SDECIMAL},
    {"sThousand", ",", lctype::LOCALE_STHOUSAND},
    {"sDate", "/", lctype::LOCALE_SDATE},
    {"sTime", ":", lctype::LOCALE_STIME},
    {"sShortDate", "M/d/yyyy", lctype::LOCALE_SSHORTDATE},
    {"sLongDate", "dddd, MMMM dd, yyyy", lctype::LOCALE_SLONGDATE},
    {"iDate", "0", lctype::LOCALE_IDATE},
    {"iTime", "0", lctype::LOCALE_ITIME},
    {"s1159", "AM", lctype::LOCALE_S1159},
    {"s2359", "PM", lctype::LOCALE_S2359},
    {"sTimeFormat", "h:mm:ss tt", lctype::LOCALE_STIMEFORMAT},
};

}  // namespace

std::string Locale::Value(std::string_view name) const {
  if (auto v = registry_.QueryValue(Hive::CurrentUser, kInternationalKey, name))
    return v->AsString();
  for (const auto& d : kDefaults)
    if (d.name == name) return std::string(d.value);
  return {};
}

void Locale::SetValue(std::string_view name, std::string_view value) {
  registry_.CreateKey(Hive::CurrentUser, kInternationalKey);
  registry_.SetValue(Hive::CurrentUser, kInternationalKey, name, RegistryValue::String(value));
}

std::uint32_t Locale::GetUserDefaultLCID() const {
  return static_cast<std::uint32_t>(std::strtoul(Value("Locale").c_str(), nullptr, 16));
}

std::string Locale::GetLocaleInfoA(std::uint32_t, std::uint32_t type) const {
  for (const auto& d : kDefaults) {
    if (d.lctype != type) continue;
    // LOCALE_ILANGUAGE is the language id: the low four hex digits of the locale.
    if (type == lctype::LOCALE_ILANGUAGE) {
      const std::string locale = Value(d.name);
      return locale.size() >= 4 ? locale.substr(locale.size() - 4) : locale;
    }
    return Value(d.name);
  }
  return {};
}

automation::LocaleInfo Locale::Info() const {
  automation::LocaleInfo info;
  info.decimal = Value("sDecimal");
  info.thousand = Value("sThousand");
  info.shortDate = Value("sShortDate");
  info.dateSeparator = Value("sDate");
  info.timeFormat = Value("sTimeFormat");
  info.timeSeparator = Value("sTime");
  info.am = Value("s1159");
  info.pm = Value("s2359");
  return info;
}

}  // namespace platform::system
