/*
 * Reads a part's edited text first, else the text the stored package holds.
 */
#include "platform/ooxml/excel/KeptPartTexts.h"

namespace platform::ooxml::excel {

std::string PartTexts::Read(const std::string& part) {
  if (const auto found = edited_.find(part); found != edited_.end()) return *found->second;
  // The package opens once, at the first part not edited.
  if (!package_) package_ = Package::FromBytes(*bytes_);
  return package_->HasPart(part) ? package_->ReadPart(part) : std::string();
}

}  // namespace platform::ooxml::excel
