// The field selection dialog ("Insert Qarn Fields"), as far as the rest of the designer relies on
// it today: a stand-in that the dialog proper (table tree, field lists, Insert) replaces.
//
// What it already does:
//  - Load: the dialog font, the caption (text 135) and the Close caption (text 110); from then on
//    the field properties dialogs work in list mode (StartedFromMainForm).
//  - Close: in Excel the add-in macro ResetMWBStartedProperties, then Unload.
//  - Unload: in Excel the same macro again; unloading closes the window only, the form object
//  stays.
//  - Terminate (the form object goes when the process shuts down idle): in Excel the macro once
//    more, then the process ends at once.
//
// Show it through its default instance: forms::DefaultInstance<frmMain>(process)->Show().
#pragma once

#include "platform/forms/Forms.h"

namespace designer::select {

class frmMain : public platform::forms::Form {
 public:
  explicit frmMain(platform::system::Process& process);

  platform::forms::CommandButton& cmdClose = Add<platform::forms::CommandButton>("cmdClose");

 protected:
  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
  void Form_Terminate() override;

 private:
  void cmdClose_Click();
};

}  // namespace designer::select
