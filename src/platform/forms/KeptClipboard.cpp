/*
 * Takes a snapshot of the clipboard and writes it back. Text and picture go through the Basic
 * Clipboard object, and every other format goes straight to the machine clipboard.
 */
#include "platform/forms/KeptClipboard.h"

#include "platform/automation/AutomationError.h"
#include "platform/forms/Clipboard.h"
#include "platform/system/Desktop.h"

namespace platform::forms {

using automation::PassOver;

KeptClipboard KeepClipboard(const Clipboard& clipboard) {
  KeptClipboard kept{.text = clipboard.GetText(), .picture = clipboard.GetData()};
  const system::Clipboard& held = clipboard.machineClipboard();
  for (const std::string& format : held.Formats())
    if (format != system::kPictureFormat)
      kept.otherFormats.emplace_back(format, *held.GetData(format));
  return kept;
}

void PutBackClipboard(Clipboard& clipboard, const KeptClipboard& kept) noexcept {
  PassOver([&] { clipboard.Clear(); });
  if (!kept.text.empty()) PassOver([&] { clipboard.SetText(kept.text); });
  // The picture is set even when it is empty.
  PassOver([&] { clipboard.SetData(kept.picture); });
  for (const auto& format : kept.otherFormats)
    PassOver([&] { clipboard.machineClipboard().SetData(format.first, format.second); });
}

}  // namespace platform::forms
