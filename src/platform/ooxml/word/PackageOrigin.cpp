/*
 * Opens the origin's package from its bytes on first use and caches it. Open hands each caller its
 * own copy, and PartXml parses each part once.
 */
#include "platform/ooxml/word/PackageOrigin.h"

namespace platform::ooxml {

const Package& PackageOrigin::Opened() const {
  if (!package_) package_.emplace(Package::FromBytes(bytes_));
  return *package_;
}

Package PackageOrigin::Open() const {
  return Opened();
}

const pugi::xml_document& PackageOrigin::PartXml(std::string_view name) const {
  if (const auto found = parts_.find(name); found != parts_.end()) return found->second;
  return parts_.emplace(std::string(name), Opened().ReadXml(name)).first->second;
}

}  // namespace platform::ooxml
