/*
 * Raises Word's errors as automation errors whose source is "Word". The helpers for shared errors
 * each pass a fixed number from wderr with Word's own description.
 */
#include "platform/word/WordErrors.h"

#include "platform/automation/AutomationError.h"

namespace platform::word {

// Every Word error leaves through this throw, so a caller can catch one AutomationError type and
// read its number and description.
void RaiseWordError(long number, std::string description) {
  throw automation::AutomationError(number, "Word", std::move(description));
}

void RaiseBadParameter() {
  RaiseWordError(wderr::kBadParameter, "Bad parameter.");
}

void RaiseNoSuchMember() {
  RaiseWordError(wderr::kNoSuchMember, "The requested member of the collection does not exist.");
}

void RaiseObjectDeleted() {
  RaiseWordError(wderr::kObjectDeleted, "Object has been deleted.");
}

}  // namespace platform::word
