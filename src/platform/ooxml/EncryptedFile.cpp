#include "platform/ooxml/EncryptedFile.h"

#include <string>

namespace platform::ooxml {
namespace {

constexpr std::string_view kCompoundFileSignature{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};

// A stream's name as the compound file's directory writes it: UTF-16, little-endian.
std::string Utf16Name(std::string_view name) {
  std::string out;
  for (char c : name) {
    out += c;
    out += '\0';
  }
  return out;
}

}  // namespace

bool IsEncryptedPackage(std::string_view bytes) {
  return bytes.starts_with(kCompoundFileSignature) &&
         bytes.find(Utf16Name("EncryptedPackage")) != std::string_view::npos;
}

}  // namespace platform::ooxml
