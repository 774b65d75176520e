// The unpublish dialog: the ERP takes a published template out of publication and writes its file
// into a folder the user picks. Opened modal by the template list after it has put the template's
// name into txtTemplate. The folder lists open at the user's default folder (FolderLists.h), or
// stay at the process's current folder when none is stored or it cannot be opened.
//
// Unpublish stores the folder open in ctlDirectory as the default folder before it calls the ERP,
// whatever the call's outcome, then sends the name and the folder; the ERP's message, or text 483,
// is shown under the caption and the dialog closes. An error of the call is shown (501 for the
// bridge's, else the caption) and the dialog stays. Cancel stores nothing and sends nothing.
#pragma once

#include "platform/forms/Forms.h"

namespace designer::admin {

class frmUnpublish : public platform::forms::Form {
 public:
  explicit frmUnpublish(platform::system::Process& process);

  platform::forms::Label& lblTemplate = Add<platform::forms::Label>("lblTemplate");
  platform::forms::TextBox& txtTemplate = Add<platform::forms::TextBox>("txtTemplate");
  platform::forms::Frame& FrameSaveAs = Add<platform::forms::Frame>("FrameSaveAs");
  platform::forms::Label& lblCreate = Add<platform::forms::Label>("lblCreate");
  platform::forms::DriveListBox& ctlDrive = Add<platform::forms::DriveListBox>("ctlDrive");
  platform::forms::DirListBox& ctlDirectory = Add<platform::forms::DirListBox>("ctlDirectory");
  platform::forms::CommandButton& cmdUnpublish =
      Add<platform::forms::CommandButton>("cmdUnpublish");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");

 protected:
  void Form_Load() override;

 private:
  void cmdUnpublish_Click();
};

}  // namespace designer::admin
