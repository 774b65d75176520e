/*
 * Implements the ERP session guard and the Start members' error handler for the designer's server
 * objects.
 */
#include "designer/entry/ServerObject.h"

#include <string>

#include "erp/DIVereve.h"
#include "erp/ErpState.h"
#include "platform/forms/MsgBox.h"

namespace designer::entry {

void ServerObject::RequireErpSession() const {
  if (!erp::DIVereve::EnsureErpSession(process()))
    platform::automation::Raise(erp::kNoErpContext, progId());
}

void ServerObject::HandleStartErrors(const std::function<void()>& body) const {
  try {
    body();
  } catch (const platform::automation::AutomationError& error) {
    // RequireErpSession raises this only after the session check has explained itself, so it is
    // dropped silently; errors that are not AutomationError are not caught here.
    if (error.number() == erp::kNoErpContext) return;
    platform::forms::MsgBox(process(), std::to_string(error.number()) + " " + error.description(),
                            platform::forms::vbOKOnly);
  }
}

}  // namespace designer::entry
