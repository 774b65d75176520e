/*
 * Lets the designer publish one template to the ERP's users, with a description they may edit. The
 * load fills the name and the ERP's description and reads the template header, ending the process
 * when that read fails. Publish passes through ClearForPublishing, which decides between
 * publishing, keeping the dialog open and closing it; only publishing goes on to the sessions
 * dialog and then the ERP call. The sessions dialog reads the template name from this dialog's
 * txtTemplate, so this dialog must stay loaded while the sessions dialog is shown.
 */
#include "designer/admin/frmPublishQarnTemplate.h"

#include "common/DialogFont.h"
#include "common/Disclaimer.h"
#include "common/HelpFile.h"
#include "common/TextLoader.h"
#include "designer/admin/frmDisclaimer.h"
#include "designer/admin/frmPublishedInSessions.h"
#include "erp/QarnPublish.h"
#include "erp/QarnTemplate.h"
#include "model/DesignerContext.h"
#include "model/StagingArrays.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/FormsHost.h"
#include "platform/forms/Screen.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace designer::admin {

namespace forms = platform::forms;

namespace {

constexpr long kTextCaption = 420;
constexpr long kTextFrame = 421;
constexpr long kTextPublish = 422;
constexpr long kTextTemplate = 157;
constexpr long kTextDescription = 415;
constexpr long kTextCancel = 105;
constexpr long kTextHelp = 207;
constexpr long kDescriptionLength = 60;

}  // namespace

frmPublishQarnTemplate::frmPublishQarnTemplate(platform::system::Process& process)
    : Form(process, "frmPublishQarnTemplate") {
  SetCaption("Publish Template");
  SetBorderStyle(forms::vbFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(true);
  SetStartUpPosition(forms::vbStartUpScreen);
  SetClientSize(5310, 1770);
  fraPublish.Move(120, 120, 5055, 1095);
  // The labels and boxes are moved into the frame before they are positioned, so their Move
  // coordinates are relative to the frame.
  for (forms::Control* control :
       {static_cast<forms::Control*>(&lblTemplate), static_cast<forms::Control*>(&txtTemplate),
        static_cast<forms::Control*>(&lblTemplateDescription),
        static_cast<forms::Control*>(&txtTemplateDescription)})
    control->SetContainer(&fraPublish);
  lblTemplate.Move(120, 240, 2295, 255);
  txtTemplate.Move(1560, 240, 3255, 285);
  txtTemplate.SetLocked(true);
  txtTemplate.SetBackColor(forms::vbButtonFace);
  lblTemplateDescription.Move(120, 600, 2295, 255);
  txtTemplateDescription.Move(1560, 600, 3255, 285);
  txtTemplateDescription.SetMaxLength(kDescriptionLength);
  cmdPublish.Move(1320, 1320, 1215, 375);
  cmdPublish.SetCaption("Publish");
  cmdPublish.SetDefault(true);
  cmdCancel.Move(2640, 1320, 1215, 375);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.SetCausesValidation(false);
  cmdHelp.Move(3960, 1320, 1215, 375);
  cmdHelp.SetCaption("Help");
  cmdHelp.SetCausesValidation(false);
  int tab = 0;
  // Tab indices start with the buttons, so Publish is first in the tab order and the description
  // box comes after the frame.
  for (forms::Control* control : std::initializer_list<forms::Control*>{
           &cmdPublish, &cmdCancel, &cmdHelp, &fraPublish, &txtTemplateDescription,
           &lblTemplateDescription, &lblTemplate, &txtTemplate})
    control->SetTabIndex(tab++);

  On(cmdPublish.Click, &frmPublishQarnTemplate::cmdPublish_Click);
  // Cancel only unloads this dialog; unlike the properties dialog, it does not end the process.
  cmdCancel.Click = [this] { Unload(); };
  cmdHelp.Click = [this] { machine().windows().SendKeys("{F1}"); };
  // An empty description may not be left: the ERP offers the template under it.
  txtTemplateDescription.Validate = [this](bool& cancel) {
    if (txtTemplateDescription.Text().empty()) cancel = true;
  };
}

void frmPublishQarnTemplate::Form_Load() {
  common::ApplyDialogFont(*this);
  const auto& context = process().State<model::DesignerContext>();
  txtTemplate.SetText(context.TemplateName);
  txtTemplateDescription.SetText(ReadTemplateDescription());
  // The template model is emptied before the header read, so no data from a previous template is
  // left in it.
  model::EmptyTemplateModel(process());
  // When the header read fails, the process ends here, before the captions and help context are
  // set.
  if (!erp::Qarn::ReadTemplateHeader(process())) process().End();
  const auto text = [this](long number) { return common::GetResourceString(process(), number); };
  cmdCancel.SetCaption(text(kTextCancel));
  cmdPublish.SetCaption(text(kTextPublish));
  cmdHelp.SetCaption(text(kTextHelp));
  fraPublish.SetCaption(text(kTextFrame));
  SetCaption(text(kTextCaption));
  lblTemplate.SetCaption(text(kTextTemplate));
  lblTemplateDescription.SetCaption(text(kTextDescription));
  common::SetHelpFile(process());
  SetHelpContextID(context.IsExcel() ? 109 : 9);
}

std::string frmPublishQarnTemplate::ReadTemplateDescription() {
  return erp::Qarn::ReadTemplateDescription(process(), txtTemplate.Text(), kTextCaption)
      .value_or(std::string());
}

frmPublishQarnTemplate::Clearance frmPublishQarnTemplate::ClearForPublishing() {
  auto& context = process().State<model::DesignerContext>();
  // Whether the disclaimer is due is worked out first, but it only matters once the ERP has said
  // whether the template writes back.
  const bool due = common::DisclaimerDue(machine(), context.DisclaimerAnswer);
  const auto writesBack = erp::Qarn::AskTemplateConversion(process(), txtTemplate.Text());
  // Without the ERP's answer the disclaimer cannot be judged: nothing is published.
  if (!writesBack) return Clearance::KeepOpen;
  // A template that does not write back, or a disclaimer that is no longer due, publishes without
  // showing the disclaimer.
  if (!*writesBack || !due) return Clearance::Publish;
  forms::DefaultInstance<frmDisclaimer>(process())->Show(forms::vbModal);
  // Disagree has closed this dialog; the close box is no consent either.
  if (!IsLoaded() || context.DisclaimerAnswer != common::kDisclaimerAgreed) return Clearance::Close;
  return Clearance::Publish;
}

void frmPublishQarnTemplate::cmdPublish_Click() {
  auto& screen = forms::ScreenOf(process());
  screen.SetMousePointer(forms::vbHourglass);
  const Clearance clearance = ClearForPublishing();
  // Close counts as done so that Unload runs; KeepOpen leaves done false and the dialog stays
  // open.
  bool done = clearance == Clearance::Close;
  if (clearance == Clearance::Publish) {
    forms::DefaultInstance<frmPublishedInSessions>(process())->Show(forms::vbModal);
    // The sessions dialog is shown first, and the publication follows whatever way it closed; done
    // then depends only on the publication's result.
    done = erp::Qarn::PublishTemplate(process(), txtTemplate.Text(), txtTemplateDescription.Text(),
                                      kTextCaption);
  }
  screen.SetMousePointer(forms::vbDefault);
  if (done) Unload();
}

}  // namespace designer::admin
