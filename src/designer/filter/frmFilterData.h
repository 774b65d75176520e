// The filter editor ("Filter on Qarn Fields"), as far as the rest of the designer relies on it
// today: a stand-in that the editor proper (field tree, condition rows, its start-up load and OK's
// save) replaces.
//
// What it already does: its load applies the dialog font and sets its caption to text 164 (the
// title the public classes use for the editor's errors) and the captions of OK (104) and Cancel
// (105); its progress bar ctlProgressBar runs from 0 to 100 and is hidden at design. In Excel, OK
// and Cancel run the add-in macro ResetMWBStartedProperties before they unload, the unload runs it
// again, and the end of the form object once more. It never ends the process.
//
// Shown modeless through its default instance by FilterQarnData of both public classes.
#pragma once

#include "platform/forms/Forms.h"

namespace designer::filter {

class frmFilterData : public platform::forms::Form {
 public:
  explicit frmFilterData(platform::system::Process& process);

  platform::forms::ProgressBar& ctlProgressBar =
      Add<platform::forms::ProgressBar>("ctlProgressBar");
  platform::forms::CommandButton& cmdOK = Add<platform::forms::CommandButton>("cmdOK");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");

 protected:
  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
  void Form_Terminate() override;

 private:
  void Close();
  // In Excel: the add-in macro.
  void ResetAddIn();
};

}  // namespace designer::filter
