// The Excel field properties dialog, as far as the rest of the designer relies on it today: a
// stand-in that the dialog proper (the field's label, name, attributes and path) replaces.
//
// Its load gives it the dialog font and its captions (the dialog text 162, OK 104, Cancel 105).
// Opened for a field of the workbook (document mode: the field selection dialog is not loaded),
// every way of closing it runs the add-in macro ResetMWBStartedProperties: OK and Cancel, then the
// unload, and once more when the form object goes. It never ends the process.
#pragma once

#include "platform/forms/Forms.h"

namespace designer::select {

class frmExcelFieldTree : public platform::forms::Form {
 public:
  explicit frmExcelFieldTree(platform::system::Process& process);

  platform::forms::CommandButton& cmdOK = Add<platform::forms::CommandButton>("cmdOK");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");

 protected:
  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
  void Form_Terminate() override;

 private:
  void Close();
  // In document mode: the add-in macro.
  void ResetAddIn();
};

}  // namespace designer::select
