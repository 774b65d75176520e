/*
 * Lays out the progress window and handles its progress reports and Cancel, both of which reach
 * the run through the ServerInstance held in the process's PapermintState.
 */
#include "generator/DocumentCreationPi.h"

#include <algorithm>

#include "common/DialogFont.h"
#include "common/ProgressWindow.h"
#include "generator/GeneratorStorage.h"
#include "generator/MyServer.h"
#include "platform/system/Process.h"

namespace generator {

namespace forms = platform::forms;

DocumentCreationPi::DocumentCreationPi(platform::system::Process& process)
    : Form(process, "DocumentCreationPi") {
  common::DesignProgressWindow(*this, Animation1, ProgressBar1, cmdCancel);
  SetStartUpPosition(forms::vbStartUpScreen);
  Label1.Move(120, 840, 5655, 495);
  // Word wrap lets the label's document name run onto further lines.
  Label1.SetWordWrap(true);
  cmdCancel.SetCaption("&Cancel");
  On(cmdCancel.Click, &DocumentCreationPi::cmdCancel_Click);
}

void DocumentCreationPi::Form_Load() {
  common::ApplyDialogFont(*this);
}

void DocumentCreationPi::UpdateProgressIndicator(std::int32_t& Total, std::int32_t& FieldCounter) {
  std::int32_t finished = 0;
  // ServerInstance is empty until Main creates it, and finished then stays 0.
  if (const auto& server = process().State<PapermintState>().ServerInstance)
    finished = std::max(server->AddedDocument() - 1, 0);
  common::UpdateProgressIndicator(process(), ProgressBar1, Total, FieldCounter,
                                  static_cast<float>(finished));
}

void DocumentCreationPi::cmdCancel_Click() {
  // The cancel is recorded first, so the run's outcome names it even though End follows.
  ApplicationSpecificStorage::NotDone(process(), "the run was cancelled");
  if (auto& server = process().State<PapermintState>().ServerInstance)
    server->UnloadProgressIndicator();
  Unload();
  process().End();
}

}  // namespace generator
