// SaveClipboard and RestoreClipboard: a face copied onto a button goes through the clipboard, so
// the members that copy faces keep what the user had there and put it back afterwards.
#include "addin/ErrorsIgnored.h"
#include "addin/Form1.h"
#include "addin/General.h"
#include "addin/KnobworkState.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/system/Machine.h"

namespace addin {

namespace forms = platform::forms;

void SaveClipboard(platform::system::Process& process) {
  auto& state = process.State<KnobworkState>();
  if (state.ClipboardKept) return;
  state.ClipboardKept = true;
  forms::Clipboard clipboard(process.machine().clipboard());
  forms::DefaultInstance<Form1>(process)->Image1.SetPicture(clipboard.GetData());
  state.KeptClipboardText = clipboard.GetText();
}

void RestoreClipboard(platform::system::Process& process) {
  auto& state = process.State<KnobworkState>();
  if (!state.ClipboardKept) return;
  state.ClipboardKept = false;
  forms::Clipboard clipboard(process.machine().clipboard());
  PassOver([&] { clipboard.Clear(); });
  // Setting the text empties the clipboard of everything else, so the picture comes after it.
  if (!state.KeptClipboardText.empty())
    PassOver([&] { clipboard.SetText(state.KeptClipboardText); });
  PassOver([&] { clipboard.SetData(forms::DefaultInstance<Form1>(process)->Image1.Picture()); });
}

}  // namespace addin
