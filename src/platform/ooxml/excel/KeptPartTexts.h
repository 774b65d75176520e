// The parts of a kept record's package as they stand for that record: edited since the file was
// read (EditedParts), else as the package stored them.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ooxml/Package.h"
#include "platform/ooxml/excel/KeptParts.h"

namespace platform::ooxml::excel {

class PartTexts {
 public:
  PartTexts(const EditedParts& edited, const std::shared_ptr<const std::string>& bytes)
      : edited_(edited), bytes_(bytes) {}

  // The part's text; "" when the package has no such part.
  std::string Read(const std::string& part);

 private:
  const EditedParts& edited_;
  const std::shared_ptr<const std::string>& bytes_;
  std::optional<Package> package_;  // opened at the first part not edited
};

}  // namespace platform::ooxml::excel
