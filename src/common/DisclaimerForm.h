// The write-back disclaimer's window, as every deliverable that writes data back shows it: the
// statement and the advice set in bold on the inactive-border colour, framed, to stand out (the
// window keeps these design fonts and applies no user-interface font of its own), "do not show this
// message again" unticked, Agree first in the tab order, then Disagree. A fixed dialog with its
// close box and no minimise or maximise button, not in the task bar.
//
// Each deliverable's disclaimer derives from it with its own texts, its own answer and its own
// Disagree; Agree is the one consent of Disclaimer.h for all of them. Closing the window by its
// close box gives no answer.
#pragma once

#include <string>

#include "platform/forms/Forms.h"

namespace common {

// The numbers of the disclaimer's texts in the deliverable's text group.
struct DisclaimerTexts {
  long statement = 0;
  long action = 0;
  long agree = 0;
  long disagree = 0;
  long doNotShowAgain = 0;
  long caption = 0;
};

// The texts of a deliverable that numbers them in one block from `first`: the statement, the
// action, Agree, Disagree, a text that is not the window's, "do not show again", the caption.
constexpr DisclaimerTexts DisclaimerTextBlock(long first) {
  return {.statement = first,
          .action = first + 1,
          .agree = first + 2,
          .disagree = first + 3,
          .doNotShowAgain = first + 5,
          .caption = first + 6};
}

class DisclaimerForm : public platform::forms::Form {
 public:
  platform::forms::Label& lblDisclaimer = Add<platform::forms::Label>("lblDisclaimer");
  platform::forms::Label& lblAction = Add<platform::forms::Label>("lblAction");
  platform::forms::CheckBox& chkDisplay = Add<platform::forms::CheckBox>("chkDisplay");
  platform::forms::CommandButton& cmdAgree = Add<platform::forms::CommandButton>("cmdAgree");
  platform::forms::CommandButton& cmdDisagree = Add<platform::forms::CommandButton>("cmdDisagree");

 protected:
  DisclaimerForm(platform::system::Process& process, const DisclaimerTexts& texts);

  // The captions of the window and its controls from the deliverable's texts.
  void SetTexts();
  // The deliverable's process-wide answer, which Agree sets.
  virtual std::string& DisclaimerAnswer() = 0;
  // Disagree, as the deliverable has it.
  virtual void cmdDisagree_Click() = 0;

 private:
  // Agree: the consent into the process's answer, for good when the box is ticked; the window
  // unloaded.
  void cmdAgree_Click();

  DisclaimerTexts texts_;
};

}  // namespace common
