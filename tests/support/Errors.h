// What a piece of code raises, for tests that check its errors.
#pragma once

#include "platform/automation/AutomationError.h"

namespace testing_support {

// The number of the AutomationError f raises, 0 when it raises none.
template <class F>
long ErrorNumberOf(F&& f) {
  try {
    f();
  } catch (const platform::automation::AutomationError& e) {
    return e.number();
  }
  return 0;
}

// The AutomationError f raises, number 0 when it raises none.
template <class F>
platform::automation::AutomationError ErrorOf(F&& f) {
  try {
    f();
  } catch (const platform::automation::AutomationError& e) {
    return e;
  }
  return platform::automation::AutomationError(0, "", "");
}

}  // namespace testing_support
