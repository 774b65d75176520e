// The publish dialog, as far as the rest of the designer relies on it today: a stand-in that the
// dialog proper (the template description, the write-back disclaimer, the ERP sessions and
// Publish) replaces.
//
// Its load applies the dialog font, shows TemplateName in txtTemplate and reads the template
// header: when the read fails (the reason has been shown) the process ends at once; an error
// other than the bridge's reaches the opener as 513. Then the captions (the dialog 420, Cancel
// 105) and the help context, 9 in Word, 109 in Excel. Cancel unloads.
#pragma once

#include "platform/forms/Forms.h"

namespace designer::admin {

class frmPublishQarnTemplate : public platform::forms::Form {
 public:
  explicit frmPublishQarnTemplate(platform::system::Process& process);

  platform::forms::TextBox& txtTemplate = Add<platform::forms::TextBox>("txtTemplate");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");

 protected:
  void Form_Load() override;
};

}  // namespace designer::admin
