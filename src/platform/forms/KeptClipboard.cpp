#include "platform/forms/KeptClipboard.h"

#include "platform/automation/AutomationError.h"
#include "platform/forms/Clipboard.h"

namespace platform::forms {

using automation::PassOver;

KeptClipboard KeepClipboard(const Clipboard& clipboard) {
  return {.text = clipboard.GetText(), .picture = clipboard.GetData()};
}

void PutBackClipboard(Clipboard& clipboard, const KeptClipboard& kept) noexcept {
  PassOver([&] { clipboard.Clear(); });
  if (!kept.text.empty()) PassOver([&] { clipboard.SetText(kept.text); });
  PassOver([&] { clipboard.SetData(kept.picture); });
}

}  // namespace platform::forms
