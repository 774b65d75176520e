/*
 * Reads a numeric command-line field through the runtime's Val, Variant and CLng conversions.
 */
#include "generator/CommandLine.h"

#include "platform/automation/Conversions.h"

namespace generator {

namespace automation = platform::automation;

std::int32_t ReadNumberField(std::string_view field) {
  return automation::CLng(automation::Variant(automation::Val(field)));
}

}  // namespace generator
