/*
 * Implements the delete dialog. The constructor lays out two locked text boxes and a disabled
 * check box, which only the caller fills, and Form_Load replaces the design texts with resource
 * texts. cmdDelete_Click builds a TemplateToDelete from the three controls, passes it with the
 * caption to DeleteTemplate, and closes unless the result is DeletionEnd::Failed.
 */
#include "designer/admin/frmTemplDelete.h"

#include "common/DialogFont.h"
#include "common/TextLoader.h"
#include "designer/admin/TemplateDeletion.h"
#include "platform/forms/FormsHost.h"
#include "platform/forms/Screen.h"

namespace designer::admin {

namespace forms = platform::forms;

namespace {

constexpr long kTextCancel = 105;
constexpr long kTextTemplate = 157;
constexpr long kTextPublished = 423;
constexpr long kTextLocalPath = 456;
constexpr long kTextCaption = 470;
constexpr long kTextDelete = 471;
// A check box's Alignment with its box to the right of its text.
constexpr int kBoxOnTheRight = 1;

}  // namespace

frmTemplDelete::frmTemplDelete(platform::system::Process& process)
    : Form(process, "frmTemplDelete") {
  SetCaption("Delete Template");
  SetBorderStyle(forms::vbFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(forms::vbStartUpOwner);
  SetClientSize(5775, 1935);
  lblTempl.Move(120, 120, 1575, 255);
  txtTempl.Move(1800, 120, 3855, 285);
  lblPath.Move(120, 525, 1575, 255);
  txtPath.Move(1800, 525, 3855, 285);
  // Locked boxes with the button-face colour show the name and folder read-only.
  for (forms::TextBox* box : {&txtTempl, &txtPath}) {
    box->SetLocked(true);
    box->SetBackColor(forms::vbButtonFace);
  }
  chkPublished.Move(120, 930, 1890, 255);
  chkPublished.SetAlignment(kBoxOnTheRight);
  // Disabled, so the published state stays as the caller set it.
  chkPublished.SetEnabled(false);
  cmdDelete.Move(3120, 1440, 1215, 375);
  cmdDelete.SetDefault(true);
  cmdCancel.Move(4440, 1440, 1215, 375);
  cmdCancel.SetCancel(true);

  On(cmdDelete.Click, &frmTemplDelete::cmdDelete_Click);
  cmdCancel.Click = [this] { Unload(); };
}

void frmTemplDelete::Form_Load() {
  common::ApplyDialogFont(*this);
  const auto text = [this](long number) { return common::GetResourceString(process(), number); };
  SetCaption(text(kTextCaption));
  lblTempl.SetCaption(text(kTextTemplate));
  lblPath.SetCaption(text(kTextLocalPath));
  chkPublished.SetCaption(text(kTextPublished));
  cmdDelete.SetCaption(text(kTextDelete));
  cmdCancel.SetCaption(text(kTextCancel));
}

void frmTemplDelete::cmdDelete_Click() {
  const TemplateToDelete target{.name = txtTempl.Text(),
                                .folder = txtPath.Text(),
                                .published = chkPublished.Value() != forms::vbUnchecked};
  // On DeletionEnd::Failed the dialog stays open, with its fields as they were and the pointer
  // untouched.
  if (DeleteTemplate(process(), target, Caption()) == DeletionEnd::Failed) return;
  // Nothing follows the dialog to put the pointer back, as the list's fill does for the list.
  forms::ScreenOf(process()).SetMousePointer(forms::vbDefault);
  Unload();
}

}  // namespace designer::admin
