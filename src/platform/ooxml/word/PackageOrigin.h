// The file a Word document was read from, kept with its content (platform/word/CharacterFormat.h):
// the package's bytes, from which the writer starts, so that every part the model does not hold
// (styles, numbering, images, settings) and every header and footer left unchanged is written
// back as it was.
//
// Every document made from one template shares its origin, so the package is opened once and
// each save starts from a copy of it; a part the writer only reads (the main part around the body)
// is parsed once as well.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/ooxml/Package.h"
#include "platform/word/CharacterFormat.h"

namespace platform::ooxml {

class PackageOrigin : public word::FileOrigin {
 public:
  explicit PackageOrigin(std::string bytes) : bytes_(std::move(bytes)) {}
  const std::string& bytes() const { return bytes_; }
  // The package, as read from the bytes (a copy of its own to change).
  Package Open() const;
  // A part of the package as read, parsed; kFileCorrupt as Package::ReadXml.
  const pugi::xml_document& PartXml(std::string_view name) const;

 private:
  const Package& Opened() const;

  std::string bytes_;
  // Read when first asked for; what the bytes hold never changes.
  mutable std::optional<Package> package_;
  mutable std::map<std::string, pugi::xml_document, std::less<>> parts_;
};

// One part of a file that a story other than the main one was read from (a header, a footer):
// the story's source, where the writer puts it back, and the origin of its markup, whose
// relationship references are that part's own.
class PartOrigin : public word::FileOrigin {
 public:
  PartOrigin(std::shared_ptr<const word::FileOrigin> file, std::string part)
      : file_(std::move(file)), part_(std::move(part)) {}
  // The file's own origin (a PackageOrigin as a rule).
  const word::FileOrigin* file() const { return file_.get(); }
  const std::string& part() const { return part_; }

 private:
  std::shared_ptr<const word::FileOrigin> file_;
  std::string part_;
};

}  // namespace platform::ooxml
