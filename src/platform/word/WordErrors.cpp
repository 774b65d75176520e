#include "platform/word/WordErrors.h"

#include "platform/automation/AutomationError.h"

namespace platform::word {

void RaiseWordError(long number, std::string description) {
  throw automation::AutomationError(number, "Word", std::move(description));
}

}  // namespace platform::word
