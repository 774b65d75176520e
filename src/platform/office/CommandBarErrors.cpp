/*
 * These helpers raise the command bar errors through automation::Raise, each naming the object
 * type as its source.
 */
#include "platform/office/CommandBarErrors.h"

#include <string>

#include "platform/automation/AutomationError.h"
#include "platform/office/OfficeErrors.h"

namespace platform::office {

void RaiseBarObjectDeleted(std::string_view object) {
  // Uses a fixed message for the deleted error.
  automation::Raise(kObjectDeleted, std::string(object), "The object has been deleted.");
}

void RaiseBarArgument(std::string_view object) {
  // Raises the invalid procedure call error with no message of its own.
  automation::Raise(automation::err::kInvalidProcedureCall, std::string(object));
}

void RaiseBarMethodFailed(std::string_view object, std::string_view method) {
  // Builds the message from both names: ("CommandBar", "Delete") gives "Method 'Delete' of object
  // 'CommandBar' failed".
  automation::Raise(
      kMethodFailed, std::string(object),
      "Method '" + std::string(method) + "' of object '" + std::string(object) + "' failed");
}

}  // namespace platform::office
