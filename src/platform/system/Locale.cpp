/*
 * Reads the user's regional values from the registry once and keeps them with the LocaleInfo
 * derived from them. Value, Info and both GetLocaleInfoA forms answer from that copy, using
 * kDefaults for any name that is absent. A registry change on the current user's key, or on one of
 * its parents, empties the copy, and the next Read fills it again.
 */
#include "platform/system/Locale.h"

#include <cstdlib>
#include <cstring>

#include "platform/automation/Text.h"
#include "platform/system/Registry.h"

namespace platform::system {
namespace {

struct Default {
  std::string_view name;
  std::string_view value;
  std::uint32_t lctype;
};

// Each entry ties a value name to its default text and its LCTYPE; GetLocaleInfoA finds a type's
// name only through this table, so a type missing here is treated as unknown.
constexpr Default kDefaults[] = {
    {"Locale", "00000409", lctype::LOCALE_ILANGUAGE},
    {"sLanguage", "ENU", lctype::LOCALE_SLANGUAGE},
    {"LocaleName", "en-US", lctype::LOCALE_SNAME},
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

// Whether a change to `path` touches the settings key: the key itself or one of its parents.
bool ReachesInternational(std::string_view path) {
  const std::string_view key = Locale::kInternationalKey;
  // A longer path names a subkey, which Read never reads. Example: "control panel" matches as a
  // parent because the key's next character is "\"; "Control Pan" fails because the next character
  // is "e".
  if (path.size() > key.size()) return false;
  return automation::EqualsIgnoreCase(path, key.substr(0, path.size())) &&
         (path.size() == key.size() || key[path.size()] == '\\');
}

}  // namespace

Locale::Locale(Registry& registry) : registry_(registry) {
  registry_.OnChange([this](Hive hive, std::string_view path) {
    if (hive == Hive::CurrentUser && ReachesInternational(path)) kept_.reset();
  });
}

const Locale::Kept& Locale::Read() const {
  if (kept_) return *kept_;
  Kept kept;
  for (auto& [name, value] : registry_.Values(Hive::CurrentUser, kInternationalKey))
    kept.values.emplace_back(name, value.AsString());
  kept_ = std::move(kept);
  automation::LocaleInfo& info = kept_->info;
  // Each field goes through Lookup, so a value the user has not stored takes its default.
  info.decimal = Lookup(*kept_, "sDecimal");
  info.thousand = Lookup(*kept_, "sThousand");
  info.shortDate = Lookup(*kept_, "sShortDate");
  info.dateSeparator = Lookup(*kept_, "sDate");
  info.timeFormat = Lookup(*kept_, "sTimeFormat");
  info.timeSeparator = Lookup(*kept_, "sTime");
  info.am = Lookup(*kept_, "s1159");
  info.pm = Lookup(*kept_, "s2359");
  return *kept_;
}

std::string Locale::Lookup(const Kept& kept, std::string_view name) const {
  // Stored names match in any letter case, but default names match only as spelled in kDefaults; a
  // name found in neither gives an empty string.
  for (const auto& [stored, value] : kept.values)
    if (automation::EqualsIgnoreCase(stored, name)) return value;
  for (const auto& d : kDefaults)
    if (d.name == name) return std::string(d.value);
  return {};
}

std::string Locale::Value(std::string_view name) const {
  return Lookup(Read(), name);
}

void Locale::SetValue(std::string_view name, std::string_view value) {
  // The key is created first so the value has a key to go in; the registry's change notice then
  // clears the kept copy.
  registry_.CreateKey(Hive::CurrentUser, kInternationalKey);
  registry_.SetValue(Hive::CurrentUser, kInternationalKey, name, RegistryValue::String(value));
}

std::uint32_t Locale::GetUserDefaultLCID() const {
  // Parsed as hexadecimal, so "00000409" gives 0x409; text that does not start with a hex digit
  // gives 0.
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

int Locale::GetLocaleInfoA(std::uint32_t lcid, std::uint32_t type, char* data, int length) const {
  bool kept = false;
  for (const auto& d : kDefaults) kept = kept || d.lctype == type;
  // An unknown type returns 0 rather than 1, so a caller can tell it apart from a value that is
  // empty.
  if (!kept || length < 0) return 0;
  const std::string value = GetLocaleInfoA(lcid, type);
  const int needed = static_cast<int>(value.size()) + 1;
  // Example: the decimal "." needs 2; length 0 returns 2, length 1 returns 0, and length 2 writes
  // "." and its zero and returns 2.
  if (length == 0) return needed;
  if (length < needed || data == nullptr) return 0;
  std::memcpy(data, value.c_str(), static_cast<std::size_t>(needed));
  return needed;
}

const automation::LocaleInfo& Locale::Info() const {
  return Read().info;
}

}  // namespace platform::system
