// The file a Word document was read from, kept with its content (platform/word/CharacterFormat.h):
// the package's bytes, from which the writer starts, so that every part the model does not hold
// (styles, numbering, headers and footers, images, settings) is written back as it was.
#pragma once

#include <string>

#include "platform/ooxml/Package.h"
#include "platform/word/CharacterFormat.h"

namespace platform::ooxml {

class PackageOrigin : public word::FileOrigin {
 public:
  explicit PackageOrigin(std::string bytes) : bytes_(std::move(bytes)) {}
  const std::string& bytes() const { return bytes_; }
  // The package, read again from the bytes.
  Package Open() const { return Package::FromBytes(bytes_); }

 private:
  std::string bytes_;
};

}  // namespace platform::ooxml
