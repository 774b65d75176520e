// The delete dialog: deletes one template given by its name, its local folder and whether it is
// published, by the same rule as the template list's Delete (TemplateDeletion.h). Nothing in the
// designer opens it; a caller fills txtTempl, txtPath and chkPublished first.
//
// Ticked or grey counts as published. Delete closes the dialog after its report, and after Cancel
// at text 473 (with the normal pointer back); an error leaves it open. Cancel closes.
#pragma once

#include "platform/forms/Forms.h"

namespace designer::admin {

class frmTemplDelete : public platform::forms::Form {
 public:
  explicit frmTemplDelete(platform::system::Process& process);

  platform::forms::Label& lblTempl = Add<platform::forms::Label>("lblTempl");
  platform::forms::TextBox& txtTempl = Add<platform::forms::TextBox>("txtTempl");
  platform::forms::Label& lblPath = Add<platform::forms::Label>("lblPath");
  platform::forms::TextBox& txtPath = Add<platform::forms::TextBox>("txtPath");
  platform::forms::CheckBox& chkPublished = Add<platform::forms::CheckBox>("chkPublished");
  platform::forms::CommandButton& cmdDelete = Add<platform::forms::CommandButton>("cmdDelete");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");

 protected:
  void Form_Load() override;

 private:
  void cmdDelete_Click();
};

}  // namespace designer::admin
