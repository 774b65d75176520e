// GetRegistryValue and SetRegistryValue: the registry reader and writer that every deliverable
// carries. Values live under a root key given as its Windows handle value (HKEY_CURRENT_USER);
// value types 1 (REG_SZ), 3 (REG_BINARY) and 4 (REG_DWORD).
//
// The reader opens without creating and returns the caller's default for a missing key or value or
// for a value longer than its buffer (1023 characters of text, 4096 bytes); any other value type
// raises 1001 "Unsupported value type". The writer never creates a key and fails silently.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/automation/Variant.h"

namespace platform::system {
class Machine;
}

namespace common {

inline constexpr long HKEY_CLASSES_ROOT = static_cast<long>(0x80000000u);
inline constexpr long HKEY_CURRENT_USER = static_cast<long>(0x80000001u);
inline constexpr long HKEY_LOCAL_MACHINE = static_cast<long>(0x80000002u);

inline constexpr std::int16_t kRegSz = 1;
inline constexpr std::int16_t kRegBinary = 3;
inline constexpr std::int16_t kRegDword = 4;

inline constexpr long kUnsupportedValueType = 1001;

// The system's product keys under HKEY_CURRENT_USER.
inline constexpr std::string_view kProductKey = "Software\\Qarn\\Kelvane";
inline constexpr std::string_view kProductKey5 = "Software\\Qarn\\Kelvane 5";

// The installation value under kProductKey: installation configuration and disclaimer consent.
// "2" means that nothing may be written back to the ERP.
inline constexpr std::string_view kInstallationValue = "ZO VIRIV AZAVE ZOZIDORU VUZOVADA";
inline constexpr std::string_view kInstallationNoWriteBack = "2";

platform::automation::Variant GetRegistryValue(platform::system::Machine& machine, long rootKey,
                                               std::string_view subKey, std::string_view valueName,
                                               std::int16_t valueType,
                                               const platform::automation::Variant& defaultValue);

// The installation value as text, "" when it is missing.
std::string ReadInstallationValue(platform::system::Machine& machine);

void SetRegistryValue(platform::system::Machine& machine, long rootKey, std::string_view subKey,
                      std::string_view valueName, std::int16_t valueType,
                      const platform::automation::Variant& value);

}  // namespace common
