#include "designer/admin/frmDisclaimer.h"

#include "common/Disclaimer.h"
#include "common/TextLoader.h"
#include "designer/admin/frmPublishQarnTemplate.h"
#include "model/DesignerContext.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/system/Process.h"

namespace designer::admin {

namespace forms = platform::forms;

namespace {

constexpr long kTextStatement = 600;
constexpr long kTextAction = 601;
constexpr long kTextAgree = 602;
constexpr long kTextDisagree = 603;
constexpr long kTextDoNotShowAgain = 605;
constexpr long kTextCaption = 606;

}  // namespace

frmDisclaimer::frmDisclaimer(platform::system::Process& process) : Form(process, "frmDisclaimer") {
  SetCaption("Disclaimer");
  SetBorderStyle(forms::vbFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetClientSize(5535, 2865);
  const forms::Font statement{.Name = "MS Sans Serif", .Size = 8.25f, .Bold = true, .Weight = 700};
  for (forms::Label* label : {&lblDisclaimer, &lblAction}) {
    label->SetBorderStyle(forms::vbFixedSingle);
    label->SetBackColor(forms::vbInactiveBorder);
    label->SetFont(statement);
  }
  lblDisclaimer.Move(120, 120, 5295, 1695);
  lblAction.Move(120, 1800, 5295, 495);
  chkDisplay.Move(120, 2400, 2655, 435);
  chkDisplay.SetValue(forms::vbUnchecked);
  cmdAgree.Move(2880, 2400, 1215, 375);
  cmdAgree.SetCaption("Agree");
  cmdDisagree.Move(4200, 2400, 1215, 375);
  cmdDisagree.SetCaption("Disagree");
  cmdAgree.SetTabIndex(0);

  On(cmdAgree.Click, &frmDisclaimer::cmdAgree_Click);
  On(cmdDisagree.Click, &frmDisclaimer::cmdDisagree_Click);
}

void frmDisclaimer::Form_Load() {
  const auto text = [this](long number) { return common::GetResourceString(process(), number); };
  chkDisplay.SetCaption(text(kTextDoNotShowAgain));
  cmdAgree.SetCaption(text(kTextAgree));
  cmdDisagree.SetCaption(text(kTextDisagree));
  lblDisclaimer.SetCaption(text(kTextStatement));
  lblAction.SetCaption(text(kTextAction));
  SetCaption(text(kTextCaption));
}

void frmDisclaimer::cmdAgree_Click() {
  common::AgreeToDisclaimer(machine(), chkDisplay.Value() == forms::vbChecked,
                            process().State<model::DesignerContext>().DisclaimerAnswer);
  Unload();
}

void frmDisclaimer::cmdDisagree_Click() {
  if (auto publish = forms::FindDefaultInstance<frmPublishQarnTemplate>(process()))
    publish->Unload();
  Unload();
}

}  // namespace designer::admin
