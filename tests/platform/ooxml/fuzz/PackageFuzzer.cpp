// Any bytes given to the package reader either open or raise an AutomationError: no crash, no
// hang, no other exception. What opens, the writer saves (or refuses with an AutomationError, for a
// part kept unread whose data cannot be unpacked), and the reader opens that again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/automation/AutomationError.h"
#include "platform/ooxml/CustomProperties.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/PartName.h"

using platform::automation::AutomationError;
using namespace platform::ooxml;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Package package;
  try {
    package = Package::FromBytes(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const AutomationError&) {
    return 0;
  }
  for (const std::string& name : package.PartNames()) {
    try {
      if (ExtensionOf(name) == "xml")
        package.ReadXml(name);
      else
        package.ReadPart(name);
    } catch (const AutomationError&) {
    }
  }
  try {
    WriteCustomProperties(package, ReadCustomProperties(package));
  } catch (const AutomationError&) {
  }
  std::string saved;
  try {
    saved = package.Save();
  } catch (const AutomationError&) {
    return 0;
  }
  const Package reopened = Package::FromBytes(saved);
  if (reopened.PartNames() != package.PartNames()) __builtin_trap();
  return 0;
}
