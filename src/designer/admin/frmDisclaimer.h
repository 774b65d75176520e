// The write-back disclaimer before a template that writes data back to the ERP is published: the
// designer accepts responsibility (Agree) or not (Disagree). It keeps its design fonts: its
// statement is set in bold on the inactive-border colour, framed, to stand out.
//
// Agree: the consent, kept for the process and, with "do not show again" ticked, for the user
// (common/Disclaimer.h); the disclaimer closes. Disagree closes the disclaimer and the publish
// dialog and leaves the answer as it was, so the next Publish asks again. The close box closes only
// the disclaimer, again without consent.
#pragma once

#include "platform/forms/Forms.h"

namespace designer::admin {

class frmDisclaimer : public platform::forms::Form {
 public:
  explicit frmDisclaimer(platform::system::Process& process);

  platform::forms::Label& lblDisclaimer = Add<platform::forms::Label>("lblDisclaimer");
  platform::forms::Label& lblAction = Add<platform::forms::Label>("lblAction");
  platform::forms::CheckBox& chkDisplay = Add<platform::forms::CheckBox>("chkDisplay");
  platform::forms::CommandButton& cmdAgree = Add<platform::forms::CommandButton>("cmdAgree");
  platform::forms::CommandButton& cmdDisagree = Add<platform::forms::CommandButton>("cmdDisagree");

 protected:
  void Form_Load() override;

 private:
  void cmdAgree_Click();
  void cmdDisagree_Click();
};

}  // namespace designer::admin
