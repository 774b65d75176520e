// The write-back disclaimer before a template that writes data back to the ERP is published: the
// designer accepts responsibility (Agree) or not (Disagree). The window is the one every
// write-back disclaimer has (common/DisclaimerForm.h).
//
// Agree: the consent, kept for the process and, with "do not show again" ticked, for the user
// (common/Disclaimer.h); the disclaimer closes. Disagree closes the disclaimer and the publish
// dialog and leaves the answer as it was, so the next Publish asks again. The close box closes only
// the disclaimer, again without consent.
#pragma once

#include <string>

#include "common/DisclaimerForm.h"

namespace designer::admin {

class frmDisclaimer : public common::DisclaimerForm {
 public:
  explicit frmDisclaimer(platform::system::Process& process);

 protected:
  void Form_Load() override;
  std::string& DisclaimerAnswer() override;
  void cmdDisagree_Click() override;
};

}  // namespace designer::admin
