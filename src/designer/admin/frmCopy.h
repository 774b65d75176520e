// The copy dialog: the ERP copies a template under a new name and description into a folder the
// user picks. Opened modal by the template list after it has put the template's name into
// txtTemplate; the folder lists start at the process's current folder and nothing is remembered.
//
// Leaving the name box (never refused) gives a non-empty name the host's extension (".dot" in
// Word, ".xlt" in Excel; the test counts letter case) and writes the description from text 230
// with the name less its last four characters. Only a change of the description re-evaluates Copy:
// enabled exactly when name and description are both filled.
//
// Copy sends the template, the description, the folder open in ctlDirectory and the new name to
// the ERP; its message, or text 463, is shown under the caption and the dialog closes. An error of
// the call is shown (501 for the bridge's, else the caption) and the dialog stays with its values.
// Whether the name is a plain file name free in the folder is the ERP's to judge. Cancel sends
// nothing.
#pragma once

#include "platform/forms/Forms.h"

namespace designer::admin {

class frmCopy : public platform::forms::Form {
 public:
  explicit frmCopy(platform::system::Process& process);

  platform::forms::Label& lblTemplate = Add<platform::forms::Label>("lblTemplate");
  platform::forms::TextBox& txtTemplate = Add<platform::forms::TextBox>("txtTemplate");
  platform::forms::Frame& fraCopyTemplate = Add<platform::forms::Frame>("fraCopyTemplate");
  platform::forms::Label& lblCreate = Add<platform::forms::Label>("lblCreate");
  platform::forms::DriveListBox& ctlDrive = Add<platform::forms::DriveListBox>("ctlDrive");
  platform::forms::DirListBox& ctlDirectory = Add<platform::forms::DirListBox>("ctlDirectory");
  platform::forms::Label& lblNewTemplate = Add<platform::forms::Label>("lblNewTemplate");
  platform::forms::TextBox& txtNewTemplate = Add<platform::forms::TextBox>("txtNewTemplate");
  platform::forms::Label& lblNewTemplateDesc = Add<platform::forms::Label>("lblNewTemplateDesc");
  platform::forms::TextBox& txtNewTemplateDesc =
      Add<platform::forms::TextBox>("txtNewTemplateDesc");
  platform::forms::CommandButton& cmdCopy = Add<platform::forms::CommandButton>("cmdCopy");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");

 protected:
  void Form_Load() override;

 private:
  void UpdateOkButton();
  void cmdCopy_Click();
};

}  // namespace designer::admin
