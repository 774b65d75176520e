// The template properties dialog, as far as the rest of the designer relies on it today: a
// stand-in that the dialog proper (the ERP's template record, its edits and OK) replaces; it reads
// no record yet.
//
// errmessProp holds the ERP's error output of the record read ("" when the read succeeded or did
// not take place); the stand-in leaves it as it stands. The load applies the dialog font and the
// captions (the dialog 455, Cancel 105) and, when errmessProp is not empty, shows it unchanged with
// only an OK button and no title of its own. Cancel, and the public cmdCancel_Click that
// ExcelIntegrationImpl.PropertiesQarnTemplate calls after a refused read, end the process at once.
#pragma once

#include <string>

#include "platform/forms/Forms.h"

namespace designer::admin {

class frmPropertiesQarnTemplate : public platform::forms::Form {
 public:
  explicit frmPropertiesQarnTemplate(platform::system::Process& process);

  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");

  std::string errmessProp;

  // Ends the process at once; nothing is written.
  [[noreturn]] void cmdCancel_Click();

 protected:
  void Form_Load() override;
};

}  // namespace designer::admin
