// How the workbook server shows the failure of an ERP call of its own: the error's description
// with an OK button, titled text 501 when the error comes from the bridge (its source begins with
// "JAVA" in any case), else titled as the server's own boxes are, with the progress window's
// caption. The progress window leaves the topmost band first, so the box is not hidden behind it.
#pragma once

namespace platform::automation {
class AutomationError;
}
namespace platform::system {
class Process;
}

namespace exchange {

void ShowErpCallError(platform::system::Process& process,
                      const platform::automation::AutomationError& error);

}  // namespace exchange
