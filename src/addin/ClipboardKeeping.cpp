// SaveClipboard and RestoreClipboard: a face copied onto a button goes through the clipboard, so
// the members that copy faces keep what the user had there and put it back afterwards. The add-in
// calls them as the user moves between workbooks, so cells the user copied are kept with the text
// and the picture: Excel finds them again, still in its cut/copy mode, and the paste lands.
#include "addin/ErrorsIgnored.h"
#include "addin/Form1.h"
#include "addin/General.h"
#include "addin/KnobworkState.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/KeptClipboard.h"
#include "platform/system/Machine.h"

namespace addin {

namespace forms = platform::forms;

void SaveClipboard(platform::system::Process& process) {
  auto& state = process.State<KnobworkState>();
  if (state.ClipboardKept) return;
  state.ClipboardKept = true;
  const auto kept = forms::KeepClipboard(forms::Clipboard(process.machine().clipboard()));
  forms::DefaultInstance<Form1>(process)->Image1.SetPicture(kept.picture);
  state.KeptClipboardText = kept.text;
  state.KeptClipboardFormats = kept.otherFormats;
}

void RestoreClipboard(platform::system::Process& process) {
  auto& state = process.State<KnobworkState>();
  if (!state.ClipboardKept) return;
  state.ClipboardKept = false;
  forms::KeptClipboard kept{.text = state.KeptClipboardText,
                            .otherFormats = std::move(state.KeptClipboardFormats)};
  state.KeptClipboardFormats.clear();
  PassOver([&] { kept.picture = forms::DefaultInstance<Form1>(process)->Image1.Picture(); });
  forms::Clipboard clipboard(process.machine().clipboard());
  forms::PutBackClipboard(clipboard, kept);
}

}  // namespace addin
