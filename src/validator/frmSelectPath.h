// A folder chooser that the program holds but nothing shows: a drive list and a folder list; OK
// keeps the folder as the user's default folder ("Marrowby\DefaultDirectory", key "1", the one the
// template dialogs open at) and hides the form, Cancel only hides it. It stays above all other
// windows from when it loads.
#pragma once

#include "platform/forms/CommonDialog.h"
#include "platform/forms/Forms.h"

namespace validator {

class frmSelectPath : public platform::forms::Form {
 public:
  explicit frmSelectPath(platform::system::Process& process);

  platform::forms::DriveListBox& ctlDrive = Add<platform::forms::DriveListBox>("ctlDrive");
  platform::forms::DirListBox& ctlDir = Add<platform::forms::DirListBox>("ctlDir");
  platform::forms::CommandButton& cmdOK = Add<platform::forms::CommandButton>("cmdOK");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");
  // Unused.
  platform::forms::CommonDialog& CommonDialog1 =
      Add<platform::forms::CommonDialog>("CommonDialog1");

 protected:
  void Form_Load() override;

 private:
  void ctlDrive_Change();
  void cmdOK_Click();
};

}  // namespace validator
