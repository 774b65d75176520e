// Recognising a password-protected (encrypted) document or workbook: an office file encrypted with
// a password is not a zip package but a compound file holding the encrypted package as a stream
// named "EncryptedPackage". Such a file is refused as protected, not as damaged.
#pragma once

#include <string_view>

namespace platform::ooxml {

// Whether the bytes are a compound file that holds an encrypted package.
bool IsEncryptedPackage(std::string_view bytes);

}  // namespace platform::ooxml
