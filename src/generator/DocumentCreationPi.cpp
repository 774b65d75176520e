#include "generator/DocumentCreationPi.h"

#include "common/DialogFont.h"
#include "generator/ApplicationSpecificStorage.h"
#include "generator/MyServer.h"
#include "platform/system/Process.h"

namespace generator {

namespace forms = platform::forms;

DocumentCreationPi::DocumentCreationPi(platform::system::Process& process)
    : Form(process, "DocumentCreationPi") {
  SetCaption("Creating document(s)...");
  SetClientSize(5865, 1860);
  SetBorderStyle(forms::vbFixedDialog);
  SetControlBox(false);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(forms::vbStartUpScreen);
  SetMousePointer(forms::vbHourglass);
  Animation1.Move(120, 0, 4215, 615);
  Label1.Move(120, 840, 5655, 495);
  Label1.SetWordWrap(true);
  ProgressBar1.Move(120, 1440, 4215, 255);
  cmdCancel.Move(4560, 1320, 1215, 375);
  cmdCancel.SetCaption("&Cancel");
  cmdCancel.SetCancel(true);
  On(cmdCancel.Click, &DocumentCreationPi::cmdCancel_Click);
}

void DocumentCreationPi::Form_Load() {
  common::ApplyDialogFont(*this);
}

void DocumentCreationPi::cmdCancel_Click() {
  if (auto& server = process().State<PapermintState>().ServerInstance)
    server->UnloadProgressIndicator();
  Unload();
  process().End();
}

}  // namespace generator
