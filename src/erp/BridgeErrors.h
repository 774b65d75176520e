// Telling an error of the ERP bridge from any other: its source begins with "JAVA" in any case.
#pragma once

#include "platform/automation/AutomationError.h"

namespace erp {

bool IsBridgeError(const platform::automation::AutomationError& error);

}  // namespace erp
