// The number of the error a piece of code raises.
#pragma once

#include "platform/automation/AutomationError.h"

namespace platform::word {

// 0 when f raises nothing.
template <class F>
long ErrorOf(F&& f) {
  try {
    f();
  } catch (const automation::AutomationError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace platform::word
