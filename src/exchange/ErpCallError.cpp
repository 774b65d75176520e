/*
 * Shows an ERP call's failure in an OK box, choosing the title by whether the error comes from the
 * bridge.
 */
#include "exchange/ErpCallError.h"

#include "common/TextLoader.h"
#include "common/TopMost.h"
#include "erp/BridgeErrors.h"
#include "erp/ErpState.h"
#include "exchange/DocumentCreationPi.h"
#include "platform/automation/AutomationError.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Process.h"

namespace exchange {

namespace forms = platform::forms;

void ShowErpCallError(platform::system::Process& process,
                      const platform::automation::AutomationError& error) {
  // Errors that do not come from the bridge go through ServerMsgBox, which does the same topmost
  // reset itself.
  if (!erp::IsBridgeError(error)) {
    ServerMsgBox(process, error.description(), forms::vbOKOnly);
    return;
  }
  // Getting the default instance may load the window hidden. The window leaves the topmost band so
  // that the box titled with kTextBridgeErrorTitle is not covered.
  auto window = forms::DefaultInstance<DocumentCreationPi>(process);
  common::ResetTopMost(process.machine(), window->hWnd());
  forms::MsgBox(process, error.description(), forms::vbOKOnly,
                common::GetResourceString(process, erp::kTextBridgeErrorTitle));
}

}  // namespace exchange
