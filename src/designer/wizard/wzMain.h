// The Excel insert wizard, as far as the rest of the designer relies on it today: a stand-in that
// the wizard proper (its steps, tables, field lists and Finish) replaces.
//
// What it already has: the lists other parts reach by name (the field list ListView1, the chosen
// fields ListView2, the table tree TreeView1, the hidden list of all chosen fields lvwDummy, the
// lists lvwFieldsToGroup and lvwPropertiesToWrite), the row icons (ImageList1) and header icons
// "Ascending" and "Descending" (ImageList2) of the two field lists, and Cancel. Every close
// (Cancel, the close box; the form's Unload) runs the add-in macro ResetMWBStartedProperties; the
// end of the form object runs it once more and then ends the process at once.
//
// Shown modeless through its default instance by ExcelIntegrationImpl.StartMarrowbyWizard.
#pragma once

#include "platform/forms/Forms.h"

namespace designer::wizard {

class wzMain : public platform::forms::Form {
 public:
  explicit wzMain(platform::system::Process& process);

  platform::forms::TreeView& TreeView1 = Add<platform::forms::TreeView>("TreeView1");
  platform::forms::ListView& ListView1 = Add<platform::forms::ListView>("ListView1");
  platform::forms::ListView& ListView2 = Add<platform::forms::ListView>("ListView2");
  platform::forms::ListView& lvwDummy = Add<platform::forms::ListView>("lvwDummy");
  platform::forms::ListView& lvwFieldsToGroup = Add<platform::forms::ListView>("lvwFieldsToGroup");
  platform::forms::ListView& lvwPropertiesToWrite =
      Add<platform::forms::ListView>("lvwPropertiesToWrite");
  platform::forms::ImageList& ImageList1 = Add<platform::forms::ImageList>("ImageList1");
  platform::forms::ImageList& ImageList2 = Add<platform::forms::ImageList>("ImageList2");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");

 protected:
  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
  void Form_Terminate() override;
};

}  // namespace designer::wizard
