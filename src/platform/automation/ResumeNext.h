// One statement run as under the Basic runtime's "On Error Resume Next": an AutomationError it
// raises is passed over and the caller goes on with its next statement. Anything else (a
// ProcessEnded, a fault of the program) goes on to the caller.
//
//   ResumeNext([&] { cell.SetNoteText(""); });
#pragma once

#include "platform/automation/AutomationError.h"

namespace platform::automation {

template <class Statement>
void ResumeNext(Statement&& statement) {
  try {
    statement();
  } catch (const AutomationError&) {
  }
}

}  // namespace platform::automation
