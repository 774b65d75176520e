// The list of the ERP's templates that one is copied, deleted or unpublished from, as far as the
// rest of the designer relies on it today: a stand-in that the dialog proper (its ERP list and the
// three actions) replaces; it reads no list yet, so it offers nothing and ends nothing.
//
// typeOfAction ("Copy", "Delete" or "Unpublish") is set by the opening member before anything
// else touches the form. The load applies the dialog font and sets Label1 to text 458, the four
// column headers of lvwPublTempl to texts 427, 426, 108 and 428 and cmdCancel to text 105. It sets
// neither the form's caption nor cmdOK's, so their design texts "Select Template" and "Ok" stay
// unless the opener sets them. Cancel unloads.
#pragma once

#include <string>

#include "platform/forms/Forms.h"

namespace designer::admin {

class frmPublishedTemplates : public platform::forms::Form {
 public:
  explicit frmPublishedTemplates(platform::system::Process& process);

  platform::forms::Label& Label1 = Add<platform::forms::Label>("Label1");
  platform::forms::ListView& lvwPublTempl = Add<platform::forms::ListView>("lvwPublTempl");
  platform::forms::CommandButton& cmdOK = Add<platform::forms::CommandButton>("cmdOK");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");
  platform::forms::ImageList& ImageList1 = Add<platform::forms::ImageList>("ImageList1");

  // "Copy", "Delete" or "Unpublish" (compared exactly).
  std::string typeOfAction;

 protected:
  void Form_Load() override;
};

}  // namespace designer::admin
