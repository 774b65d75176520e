/*
 * Builds the copy dialog's layout and event wiring in the constructor, loads every caption from
 * the text resources in Form_Load, and leaves the copy itself to erp::Qarn::CopyTemplate. Control
 * runs from the name box's Validate, which completes name and description, through the
 * description's Change, which alone re-evaluates Copy, to cmdCopy_Click, which reports the ERP's
 * answer and closes. The hourglass is held only around the ERP call, and the form keeps no state
 * of its own beyond its controls.
 */
#include "designer/admin/frmCopy.h"

#include <initializer_list>
#include <string>

#include "common/DialogFont.h"
#include "common/FollowDrive.h"
#include "common/TextLoader.h"
#include "designer/admin/TemplateNameBox.h"
#include "erp/QarnTemplateCopies.h"
#include "platform/forms/Screen.h"
#include "platform/system/Process.h"

namespace designer::admin {

namespace forms = platform::forms;

namespace {

constexpr long kTextOK = 104;
constexpr long kTextCancel = 105;
constexpr long kTextName = 157;
constexpr long kTextDescription = 158;
constexpr long kTextTemplate = 426;
constexpr long kTextCaption = 460;
constexpr long kTextFrame = 462;
constexpr long kTextCopied = 463;
constexpr long kTextCreate = 467;

}  // namespace

frmCopy::frmCopy(platform::system::Process& process) : Form(process, "frmCopy") {
  SetCaption("Copy Template");
  SetBorderStyle(forms::vbFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(forms::vbStartUpOwner);
  SetClientSize(5775, 4575);
  lblTemplate.Move(120, 120, 1575, 255);
  txtTemplate.Move(1800, 120, 3855, 285);
  // The source name is shown, not edited: it is locked, skipped by Tab and drawn in the button
  // colour.
  txtTemplate.SetLocked(true);
  txtTemplate.SetTabStop(false);
  txtTemplate.SetBackColor(forms::vbButtonFace);
  fraCopyTemplate.Move(120, 480, 5535, 3480);
  // These seven controls are placed in the frame, so the Move calls that follow are measured from
  // the frame's corner, not the form's.
  for (forms::Control* inFrame : std::initializer_list<forms::Control*>{
           &lblCreate, &ctlDrive, &ctlDirectory, &lblNewTemplate, &txtNewTemplate,
           &lblNewTemplateDesc, &txtNewTemplateDesc})
    inFrame->SetContainer(&fraCopyTemplate);
  lblCreate.Move(120, 240, 5295, 255);
  ctlDrive.Move(120, 540, 5295, 315);
  ctlDirectory.Move(120, 900, 5295, 1215);
  lblNewTemplate.Move(120, 2220, 1575, 255);
  txtNewTemplate.Move(1800, 2220, 3615, 285);
  txtNewTemplate.SetMaxLength(50);
  lblNewTemplateDesc.Move(120, 2640, 1575, 255);
  txtNewTemplateDesc.Move(1800, 2640, 3615, 675);
  txtNewTemplateDesc.SetMultiLine(true);
  txtNewTemplateDesc.SetMaxLength(60);
  cmdCopy.Move(3120, 4080, 1215, 375);
  cmdCopy.SetDefault(true);
  cmdCancel.Move(4440, 4080, 1215, 375);
  cmdCancel.SetCancel(true);
  // Cancel does not run the name box's Validate, so closing never completes the name or rewrites
  // the description first.
  cmdCancel.SetCausesValidation(false);

  // Never refused: the name only gets its extension and the description its default.
  txtNewTemplate.Validate = [this](bool&) {
    CompleteTemplateName(this->process(), txtNewTemplate, txtNewTemplateDesc);
  };
  // Typing in the name box does not re-evaluate Copy; only a change of the description does.
  txtNewTemplateDesc.Change = [this] { UpdateOkButton(); };
  ctlDrive.Change = [this] { common::FollowDrive(this->process(), ctlDrive, ctlDirectory); };
  On(cmdCopy.Click, &frmCopy::cmdCopy_Click);
  cmdCancel.Click = [this] { Unload(); };
}

void frmCopy::Form_Load() {
  common::ApplyDialogFont(*this);
  const auto text = [this](long number) { return common::GetResourceString(process(), number); };
  cmdCancel.SetCaption(text(kTextCancel));
  cmdCopy.SetCaption(text(kTextOK));
  SetCaption(text(kTextCaption));
  fraCopyTemplate.SetCaption(text(kTextFrame));
  lblCreate.SetCaption(text(kTextCreate));
  lblNewTemplateDesc.SetCaption(text(kTextDescription));
  lblTemplate.SetCaption(text(kTextTemplate));
  lblNewTemplate.SetCaption(text(kTextName));
  // Copy starts disabled and stays so until the description's first change runs UpdateOkButton.
  cmdCopy.SetEnabled(false);
}

void frmCopy::UpdateOkButton() {
  // Only emptiness is tested: a description of a single space counts as filled, while name "a.dot"
  // with an empty description gives false.
  cmdCopy.SetEnabled(!txtNewTemplate.Text().empty() && !txtNewTemplateDesc.Text().empty());
}

void frmCopy::cmdCopy_Click() {
  auto& screen = forms::ScreenOf(process());
  screen.SetMousePointer(forms::vbHourglass);
  // The caption's number, not its text, is passed so the call can title its own error message; an
  // empty optional means the call failed and was already shown.
  const auto message =
      erp::Qarn::CopyTemplate(process(), txtTemplate.Text(), txtNewTemplateDesc.Text(),
                              ctlDirectory.Path(), txtNewTemplate.Text(), kTextCaption);
  screen.SetMousePointer(forms::vbDefault);
  // After a failed call the dialog stays open with its values, so the user can try again.
  if (!message) return;
  const std::string caption = common::GetResourceString(process(), kTextCaption);
  // An empty answer from the ERP is replaced by the kTextCopied text; any other answer is shown as
  // it came.
  forms::MsgBox(process(),
                message->empty() ? common::GetResourceString(process(), kTextCopied) : *message,
                forms::vbOKOnly, caption);
  // The dialog closes after any answer, since the message is shown but not examined.
  Unload();
}

}  // namespace designer::admin
