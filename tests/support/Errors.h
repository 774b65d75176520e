// The number of the AutomationError a piece of code raises, 0 when it raises none.
#pragma once

#include "platform/automation/AutomationError.h"

namespace testing_support {

template <class F>
long ErrorNumberOf(F&& f) {
  try {
    f();
  } catch (const platform::automation::AutomationError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace testing_support
