// Any bytes given to the package reader either open or raise an AutomationError: no crash, no
// hang, no other exception. What opens, the writer saves (or refuses with an AutomationError, for a
// part kept unread whose data cannot be unpacked), and the reader opens that again. Bytes that
// begin as a compound file go to the container reader and the decryption instead: refused or read
// the same way, and never more bytes copied out of the container than it holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/automation/AutomationError.h"
#include "platform/ooxml/CompoundFile.h"
#include "platform/ooxml/CustomProperties.h"
#include "platform/ooxml/EncryptedFile.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/PartName.h"

using platform::automation::AutomationError;
using namespace platform::ooxml;

namespace {

constexpr std::string_view kCompoundSignature{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};

void Container(std::string_view bytes) {
  std::size_t read = 0;
  try {
    ReadCompoundFile(bytes, &read);
  } catch (const AutomationError&) {
  }
  if (read > bytes.size()) __builtin_trap();
  try {
    PackageEncryption::Decrypt(bytes, kDefaultPassword);
  } catch (const AutomationError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.starts_with(kCompoundSignature)) {
    Container(bytes);
    return 0;
  }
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
