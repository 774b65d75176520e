// The template test dialog, as far as the rest of the designer relies on it today: a stand-in that
// the dialog proper (the template's table, the selection rows and the ERP test run) replaces; it
// reads nothing from the ERP yet.
//
// Its load applies the dialog font, shows TemplateName in txtTemplateName, sets its caption to
// text 440 and Cancel to text 105, and takes the help context 8 in Word, 108 in Excel. Cancel
// unloads.
#pragma once

#include "platform/forms/Forms.h"

namespace designer::admin {

class frmTestQarnTemplate : public platform::forms::Form {
 public:
  explicit frmTestQarnTemplate(platform::system::Process& process);

  platform::forms::TextBox& txtTemplateName = Add<platform::forms::TextBox>("txtTemplateName");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");

 protected:
  void Form_Load() override;
};

}  // namespace designer::admin
