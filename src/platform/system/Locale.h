// The user's regional settings, read where Windows keeps them: "Control Panel\International" under
// HKEY_CURRENT_USER, with the values of English (United States) where a value is absent.
// GetUserDefaultLCID and GetLocaleInfoA answer from the same values.
//
// The settings are read once and kept, as a Windows program keeps them: converting every cell of a
// large sheet must not go to the registry each time. A change to the key through the registry (or
// the deletion of the key or a parent) is broadcast as Windows broadcasts a settings change, and
// the next reader sees the new values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/automation/Conversions.h"

namespace platform::system {

class Registry;

// LCTYPE numbers of GetLocaleInfoA.
namespace lctype {
inline constexpr std::uint32_t LOCALE_ILANGUAGE = 0x01;
inline constexpr std::uint32_t LOCALE_SLANGUAGE = 0x02;
inline constexpr std::uint32_t LOCALE_SDECIMAL = 0x0E;
inline constexpr std::uint32_t LOCALE_STHOUSAND = 0x0F;
inline constexpr std::uint32_t LOCALE_SDATE = 0x1D;
inline constexpr std::uint32_t LOCALE_STIME = 0x1E;
inline constexpr std::uint32_t LOCALE_SSHORTDATE = 0x1F;
inline constexpr std::uint32_t LOCALE_SLONGDATE = 0x20;
inline constexpr std::uint32_t LOCALE_IDATE = 0x21;
inline constexpr std::uint32_t LOCALE_ITIME = 0x23;
inline constexpr std::uint32_t LOCALE_S1159 = 0x28;
inline constexpr std::uint32_t LOCALE_S2359 = 0x29;
inline constexpr std::uint32_t LOCALE_SNAME = 0x5C;
inline constexpr std::uint32_t LOCALE_STIMEFORMAT = 0x1003;
}  // namespace lctype

class Locale {
 public:
  static constexpr std::string_view kInternationalKey = "Control Panel\\International";

  explicit Locale(Registry& registry);
  Locale(const Locale&) = delete;
  Locale& operator=(const Locale&) = delete;

  // A value of "Control Panel\International" ("sShortDate", "sDecimal" ...), or its default.
  std::string Value(std::string_view name) const;
  // Writes a value (creating the key): how a user or a test changes the regional settings.
  void SetValue(std::string_view name, std::string_view value);

  std::uint32_t GetUserDefaultLCID() const;
  // The text of an LCTYPE for the user's locale; "" for an LCTYPE not kept here.
  std::string GetLocaleInfoA(std::uint32_t lcid, std::uint32_t type) const;
  // The Windows form: with `length` 0, the characters the value needs, its terminating zero
  // included; else the value and its zero written into `data` and that count returned. 0 when
  // the LCTYPE is not kept here or `length` is too small.
  int GetLocaleInfoA(std::uint32_t lcid, std::uint32_t type, char* data, int length) const;

  // What the runtime's conversions need; valid until the settings change.
  const automation::LocaleInfo& Info() const;

 private:
  struct Kept {
    std::vector<std::pair<std::string, std::string>> values;  // as stored in the registry
    automation::LocaleInfo info;
  };
  const Kept& Read() const;
  std::string Lookup(const Kept& kept, std::string_view name) const;

  Registry& registry_;
  mutable std::optional<Kept> kept_;  // empty until read, and again after a change
};

}  // namespace platform::system
