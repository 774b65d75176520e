/*
 * The disclaimer dialog. The constructor lays out English design captions and a bold statement
 * font, and SetTexts replaces every caption with a resource text whose number comes from the
 * DisclaimerTexts given at construction, so each deliverable supplies its own wording. Agree
 * passes the check box's state to AgreeToDisclaimer, which records consent in the answer returned
 * by DisclaimerAnswer, and then unloads the dialog.
 */
#include "common/DisclaimerForm.h"

#include "common/Disclaimer.h"
#include "common/TextLoader.h"

namespace common {

namespace forms = platform::forms;

DisclaimerForm::DisclaimerForm(platform::system::Process& process, const DisclaimerTexts& texts)
    : Form(process, "frmDisclaimer"), texts_(texts) {
  SetCaption("Disclaimer");
  SetBorderStyle(forms::vbFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetClientSize(5535, 2865);
  // Both statement labels share this bold font at weight 700, with a single fixed border on the
  // inactive border colour.
  const forms::Font statement{.Name = "MS Sans Serif", .Size = 8.25f, .Bold = true, .Weight = 700};
  for (forms::Label* label : {&lblDisclaimer, &lblAction}) {
    label->SetBorderStyle(forms::vbFixedSingle);
    label->SetBackColor(forms::vbInactiveBorder);
    label->SetFont(statement);
  }
  lblDisclaimer.Move(120, 120, 5295, 1695);
  lblAction.Move(120, 1800, 5295, 495);
  lblAction.SetCaption("Please check with your systems administrator before proceeding.");
  chkDisplay.Move(120, 2400, 2655, 435);
  chkDisplay.SetCaption("Don't display this message again");
  chkDisplay.SetValue(forms::vbUnchecked);
  cmdAgree.Move(2880, 2400, 1215, 375);
  cmdAgree.SetCaption("&Agree");
  cmdDisagree.Move(4200, 2400, 1215, 375);
  cmdDisagree.SetCaption("&Disagree");
  // Agree is first in the tab order.
  cmdAgree.SetTabIndex(0);
  On(cmdAgree.Click, &DisclaimerForm::cmdAgree_Click);
  On(cmdDisagree.Click, &DisclaimerForm::cmdDisagree_Click);
}

// Overwrites every caption that the constructor set, lblAction's English sentence included.
void DisclaimerForm::SetTexts() {
  const auto text = [this](long number) { return GetResourceString(process(), number); };
  chkDisplay.SetCaption(text(texts_.doNotShowAgain));
  cmdAgree.SetCaption(text(texts_.agree));
  cmdDisagree.SetCaption(text(texts_.disagree));
  lblDisclaimer.SetCaption(text(texts_.statement));
  lblAction.SetCaption(text(texts_.action));
  SetCaption(text(texts_.caption));
}

void DisclaimerForm::cmdAgree_Click() {
  // A checked box makes the consent permanent through the installation value; unchecked, it lasts
  // only for this process.
  AgreeToDisclaimer(machine(), chkDisplay.Value() == forms::vbChecked, DisclaimerAnswer());
  Unload();
}

}  // namespace common
