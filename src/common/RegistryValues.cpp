/*
 * Maps a root-key handle value to a registry hive and reads or writes one value of text, binary or
 * 32-bit type through the machine's registry. GetRegistryValue turns every missing piece into the
 * caller's default, and raises only for an unsupported type under an existing key.
 * SetRegistryValue converts the Variant to stored data and drops any conversion error.
 * ReadInstallationValue is the reader with the text type and an empty default.
 */
#include "common/RegistryValues.h"

#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/system/Machine.h"

namespace common {
namespace {

using platform::automation::Variant;
using platform::system::Hive;
using platform::system::RegistryValue;

constexpr std::size_t kTextBuffer = 1024;    // characters, the terminating zero included
constexpr std::size_t kBinaryBuffer = 4096;  // bytes

// Only the three handle values above have a hive; any other root makes the reader return its
// default and the writer write nothing.
std::optional<Hive> HiveOf(long rootKey) {
  switch (rootKey) {
    case HKEY_CLASSES_ROOT:
      return Hive::ClassesRoot;
    case HKEY_CURRENT_USER:
      return Hive::CurrentUser;
    case HKEY_LOCAL_MACHINE:
      return Hive::LocalMachine;
    default:
      return std::nullopt;
  }
}

}  // namespace

Variant GetRegistryValue(platform::system::Machine& machine, long rootKey, std::string_view subKey,
                         std::string_view valueName, std::int16_t valueType,
                         const Variant& defaultValue) {
  const auto hive = HiveOf(rootKey);
  // The key is tested before the type, so an unsupported type under a missing key returns the
  // default instead of raising.
  if (!hive || !machine.registry().KeyExists(*hive, subKey)) return defaultValue;
  if (valueType != kRegSz && valueType != kRegBinary && valueType != kRegDword)
    platform::automation::Raise(kUnsupportedValueType, "", "Unsupported value type");
  const auto stored = machine.registry().QueryValue(*hive, subKey, valueName);
  if (!stored) return defaultValue;
  switch (valueType) {
    case kRegSz: {
      // The stored bytes plus the terminating zero must fit the buffer.
      const std::string text = stored->AsString();
      // A value without a trailing zero counts one more: 1023 bytes need 1024 and fit, 1024 bytes
      // without a zero need 1025 and give the default, and 1024 bytes ending in zero fit.
      if (stored->data.size() + (stored->data.empty() || stored->data.back() != 0 ? 1 : 0) >
          kTextBuffer)
        return defaultValue;
      return Variant(text);
    }
    case kRegBinary: {
      if (stored->data.size() > kBinaryBuffer) return defaultValue;
      platform::automation::Array bytes(0, static_cast<long>(stored->data.size()) - 1);
      // Each byte becomes a 16-bit integer element, indexed from 0.
      for (std::size_t i = 0; i < stored->data.size(); ++i)
        bytes(static_cast<long>(i)) = Variant(static_cast<std::int16_t>(stored->data[i]));
      return Variant(std::move(bytes));
    }
    default: {
      if (stored->data.size() < 4) return defaultValue;
      // Read as signed: a stored 0xFFFFFFFF comes back as -1.
      return Variant(static_cast<std::int32_t>(stored->AsDword()));
    }
  }
}

std::string ReadInstallationValue(platform::system::Machine& machine) {
  return platform::automation::CStr(GetRegistryValue(machine, HKEY_CURRENT_USER, kProductKey,
                                                     kInstallationValue, kRegSz, Variant("")));
}

void SetRegistryValue(platform::system::Machine& machine, long rootKey, std::string_view subKey,
                      std::string_view valueName, std::int16_t valueType, const Variant& value) {
  const auto hive = HiveOf(rootKey);
  if (!hive) return;
  try {
    switch (valueType) {
      case kRegSz:
        machine.registry().SetValue(*hive, subKey, valueName,
                                    RegistryValue::String(platform::automation::CStr(value)));
        break;
      case kRegBinary: {
        std::vector<std::uint8_t> bytes;
        const auto& array = value.AsArray();
        // Each element goes through CLng and is then narrowed to a byte, which keeps the value
        // modulo 256: 256 is stored as 0, and -1 as 255.
        for (long i = array.LBound(); i <= array.UBound(); ++i)
          bytes.push_back(static_cast<std::uint8_t>(platform::automation::CLng(array(i))));
        machine.registry().SetValue(*hive, subKey, valueName, RegistryValue::Binary(bytes));
        break;
      }
      case kRegDword:
        machine.registry().SetValue(
            *hive, subKey, valueName,
            RegistryValue::Dword(static_cast<std::uint32_t>(platform::automation::CLng(value))));
        break;
      default:
        break;
    }
  } catch (const platform::automation::AutomationError&) {
    // The writer reports nothing: a value that cannot be converted is simply not written.
  }
}

}  // namespace common
