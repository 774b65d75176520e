/*
 * Builds the server's progress window and its Cancel handling, and shows the server's message
 * boxes over that window. The constructor lays out the controls and wires Cancel's click.
 * Form_Load runs when the window loads, clearing CancelRequested and counting documents from zero.
 * ServerMsgBox works through the window's default instance.
 */
#include "exchange/DocumentCreationPi.h"

#include <string>

#include "common/DialogFont.h"
#include "common/ProgressWindow.h"
#include "common/TextLoader.h"
#include "common/TopMost.h"
#include "exchange/CellbarrowState.h"
#include "platform/automation/AutomationError.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Process.h"

namespace exchange {

namespace forms = platform::forms;

namespace {

using platform::automation::PassOver;

constexpr long kTextCancel = 102;
constexpr long kTextCleaningUp = 111;

}  // namespace

DocumentCreationPi::DocumentCreationPi(platform::system::Process& process)
    : Form(process, "DocumentCreationPi") {
  common::DesignProgressWindow(*this, Animation1, ProgressBar1, cmdCancel);
  SetStartUpPosition(forms::vbStartUpWindowsDefault);
  Label1.Move(120, 960, 4335, 375);
  Label1.SetWordWrap(true);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCausesValidation(false);
  lvwDummy.Move(4440, 120, 1335, 375);
  lvwDummy.SetView(forms::lvwReport);
  lvwDummy.SetVisible(false);
  On(cmdCancel.Click, &DocumentCreationPi::cmdCancel_Click);
}

void DocumentCreationPi::Form_Load() {
  auto& process = this->process();
  PassOver([&] { common::ApplyDialogFont(*this); });
  // Cleared on each load, so a cancel from an earlier run does not stop the next one.
  process.State<CellbarrowState>().CancelRequested = false;
  DocumentsBegun = 0;
  PassOver([&] { common::MakeTopmostAtOrigin(machine(), hWnd()); });
  PassOver([&] { Animation1.Open(process.app().path + "\\Filecopy.avi"); });
  PassOver([&] { cmdCancel.SetCaption(common::GetResourceString(process, kTextCancel)); });
}

void DocumentCreationPi::UpdateProgressIndicator(std::int32_t& Total, std::int32_t& CompletedPart) {
  // With three documents begun, two are finished, and the bar shows 2 plus the current document's
  // part; with one or none begun, the finished count is 0.
  const float finished = DocumentsBegun > 1 ? static_cast<float>(DocumentsBegun - 1) : 0.0f;
  common::UpdateProgressIndicator(process(), ProgressBar1, Total, CompletedPart, finished);
}

void DocumentCreationPi::SetCleaningUpLabel() {
  Label1.SetCaption(common::GetResourceString(process(), kTextCleaningUp));
  cmdCancel.SetEnabled(false);
}

void DocumentCreationPi::cmdCancel_Click() {
  // Set before the label changes; the long steps see it at their next check.
  process().State<CellbarrowState>().CancelRequested = true;
  SetCleaningUpLabel();
}

long ServerMsgBox(platform::system::Process& process, std::string_view prompt, long buttons) {
  auto window = forms::DefaultInstance<DocumentCreationPi>(process);
  common::ResetTopMost(process.machine(), window->hWnd());
  const std::string title = window->Caption();
  return forms::MsgBox(process, prompt, buttons, title);
}

}  // namespace exchange
