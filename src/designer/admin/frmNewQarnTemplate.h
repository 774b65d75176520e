// The new-template dialog, as far as the rest of the designer relies on it today: a stand-in that
// the dialog proper (base template copy, ERP registration) replaces; it makes no template yet.
//
// Its load applies the dialog font and its captions (the dialog 166, OK 104, Cancel 105). Cancel
// empties NewTemplatePath and unloads. In Excel the unload runs the add-in macro
// ResetInteractiveProperties with NewTemplatePath (empty after Cancel), and the end of the form
// object runs it with an empty text; failures of these runs are passed over. It never ends the
// process.
#pragma once

#include <string>

#include "platform/forms/Forms.h"

namespace designer::admin {

class frmNewQarnTemplate : public platform::forms::Form {
 public:
  explicit frmNewQarnTemplate(platform::system::Process& process);

  platform::forms::CommandButton& cmdOK = Add<platform::forms::CommandButton>("cmdOK");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");

  // The full path of the template file the dialog made; "" when none (kept with the form object,
  // which lives as long as the process).
  std::string NewTemplatePath;

 protected:
  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
  void Form_Terminate() override;

 private:
  void ResetInteractive(const std::string& path);
};

}  // namespace designer::admin
