/*
 * Lays out the unpublish dialog and wires its events in the constructor. The load puts the
 * resource texts on the controls and opens the stored folder. Unpublish sends the name in
 * txtTemplate, with the folder open in ctlDirectory, to the ERP and shows what comes back.
 */
#include "designer/admin/frmUnpublish.h"

#include <initializer_list>
#include <string>

#include "common/DialogFont.h"
#include "common/FollowDrive.h"
#include "common/TextLoader.h"
#include "designer/admin/FolderLists.h"
#include "erp/QarnTemplateCopies.h"
#include "platform/forms/Screen.h"
#include "platform/system/Process.h"

namespace designer::admin {

namespace forms = platform::forms;

namespace {

constexpr long kTextOK = 104;
constexpr long kTextCancel = 105;
constexpr long kTextTemplate = 426;
constexpr long kTextCaption = 480;
constexpr long kTextFrame = 482;
constexpr long kTextUnpublished = 483;
constexpr long kTextCreate = 485;

}  // namespace

frmUnpublish::frmUnpublish(platform::system::Process& process) : Form(process, "frmUnpublish") {
  // Replaced at load by text 480.
  SetCaption("Unpublish Template");
  SetBorderStyle(forms::vbFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(forms::vbStartUpOwner);
  SetClientSize(5775, 3495);
  lblTemplate.Move(120, 120, 1575, 255);
  txtTemplate.Move(1800, 120, 3855, 285);
  // Read-only and skipped by Tab: the caller fills in the name.
  txtTemplate.SetLocked(true);
  txtTemplate.SetTabStop(false);
  txtTemplate.SetBackColor(forms::vbButtonFace);
  FrameSaveAs.Move(120, 480, 5535, 2400);
  // Once in the frame, these three are placed relative to it by the Move calls below.
  for (forms::Control* inFrame :
       std::initializer_list<forms::Control*>{&lblCreate, &ctlDrive, &ctlDirectory})
    inFrame->SetContainer(&FrameSaveAs);
  lblCreate.Move(120, 240, 5295, 255);
  ctlDrive.Move(120, 540, 5295, 315);
  ctlDirectory.Move(120, 900, 5295, 1335);
  cmdUnpublish.Move(3120, 3000, 1215, 375);
  cmdUnpublish.SetDefault(true);
  cmdCancel.Move(4440, 3000, 1215, 375);
  cmdCancel.SetCancel(true);
  // So Cancel works even while a control's validation would refuse to let the focus go.
  cmdCancel.SetCausesValidation(false);

  ctlDrive.Change = [this] { common::FollowDrive(this->process(), ctlDrive, ctlDirectory); };
  On(cmdUnpublish.Click, &frmUnpublish::cmdUnpublish_Click);
  cmdCancel.Click = [this] { Unload(); };
}

void frmUnpublish::Form_Load() {
  common::ApplyDialogFont(*this);
  const auto text = [this](long number) { return common::GetResourceString(process(), number); };
  SetCaption(text(kTextCaption));
  cmdUnpublish.SetCaption(text(kTextOK));
  cmdCancel.SetCaption(text(kTextCancel));
  FrameSaveAs.SetCaption(text(kTextFrame));
  lblCreate.SetCaption(text(kTextCreate));
  lblTemplate.SetCaption(text(kTextTemplate));
  OpenDefaultDirectory(machine(), ctlDirectory);
}

void frmUnpublish::cmdUnpublish_Click() {
  auto& screen = forms::ScreenOf(process());
  screen.SetMousePointer(forms::vbHourglass);
  const std::string folder = ctlDirectory.Path();
  // Stored before the call, so the folder becomes the default even when unpublishing fails.
  SaveDefaultDirectory(machine(), folder);
  const auto message =
      erp::Qarn::UnpublishTemplate(process(), txtTemplate.Text(), folder, kTextCaption);
  screen.SetMousePointer(forms::vbDefault);
  // No value means the call failed and its error was already shown, so the dialog stays open.
  if (!message) return;
  forms::MsgBox(
      process(),
      message->empty() ? common::GetResourceString(process(), kTextUnpublished) : *message,
      forms::vbOKOnly, common::GetResourceString(process(), kTextCaption));
  Unload();
}

}  // namespace designer::admin
