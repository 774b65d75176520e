#include "platform/ooxml/PackageErrors.h"

#include <string>

#include "platform/automation/AutomationError.h"

namespace platform::ooxml {

void RaiseCorrupt(std::string_view detail) {
  std::string description(kFileCorruptText);
  if (!detail.empty()) description += " (" + std::string(detail) + ")";
  automation::Raise(kFileCorrupt, std::string(kErrorSource), std::move(description));
}

}  // namespace platform::ooxml
