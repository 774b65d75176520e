#include "common/CommandLineField.h"

#include <limits>

#include "platform/automation/AutomationError.h"

namespace common {

namespace automation = platform::automation;

std::string CutField(std::string_view text, std::int16_t& position) {
  // The last 1-based position an "@" may have: the position after it must fit too.
  constexpr std::size_t kLastAt = std::numeric_limits<std::int16_t>::max() - 1;
  const std::size_t start = static_cast<std::size_t>(position) - 1;
  const std::size_t at = start <= text.size() ? text.find('@', start) : std::string_view::npos;
  // No "@" (InStr gives 0): Mid with a negative length.
  if (at == std::string_view::npos) automation::Raise(automation::err::kInvalidProcedureCall);
  if (at + 1 > kLastAt) automation::Raise(automation::err::kOverflow);
  position = static_cast<std::int16_t>(at + 2);
  return std::string(text.substr(start, at - start));
}

}  // namespace common
