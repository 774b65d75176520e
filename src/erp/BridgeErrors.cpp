/*
 * Recognises ERP bridge errors: their source text starts with "JAVA", compared ignoring case.
 */
#include "erp/BridgeErrors.h"

#include "platform/automation/Collection.h"

namespace erp {

bool IsBridgeError(const platform::automation::AutomationError& error) {
  const std::string& source = error.source();
  return source.size() >= 4 &&
         platform::automation::EqualsIgnoreCase(std::string_view(source).substr(0, 4), "JAVA");
}

}  // namespace erp
