/*
 * Builds the two refusals a package reader raises, damage and excess size, as automation errors
 * under the one number kFileCorrupt, each a fixed text with an optional detail in parentheses.
 */
#include "platform/ooxml/PackageErrors.h"

#include <string>

#include "platform/automation/AutomationError.h"

namespace platform::ooxml {

namespace {

[[noreturn]] void Raise(std::string_view text, std::string_view detail) {
  std::string description(text);
  if (!detail.empty()) description += " (" + std::string(detail) + ")";
  automation::Raise(kFileCorrupt, std::string(kErrorSource), std::move(description));
}

}  // namespace

void RaiseCorrupt(std::string_view detail) {
  Raise(kFileCorruptText, detail);
}

void RaiseTooLarge(std::string_view detail) {
  Raise(kFileTooLargeText, detail);
}

// Both refusals share a number, so only the leading text tells them apart.
bool IsTooLarge(const automation::AutomationError& error) {
  return error.number() == kFileCorrupt && error.description().starts_with(kFileTooLargeText);
}

}  // namespace platform::ooxml
