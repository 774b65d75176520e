#include "designer/select/frmExcelFieldTree.h"

#include "common/AddInMacros.h"
#include "common/DialogFont.h"
#include "common/TextLoader.h"
#include "model/DesignerContext.h"
#include "platform/automation/AutomationError.h"
#include "platform/system/Process.h"

namespace designer::select {

frmExcelFieldTree::frmExcelFieldTree(platform::system::Process& process)
    : Form(process, "frmExcelFieldTree") {
  SetCaption("Field Properties");
  cmdOK.SetCaption("OK");
  cmdOK.SetDefault(true);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.SetCausesValidation(false);
  cmdOK.Click = [this] { Close(); };
  cmdCancel.Click = [this] { Close(); };
}

void frmExcelFieldTree::Form_Load() {
  common::ApplyDialogFont(*this);
  SetCaption(common::GetResourceString(process(), 162));
  cmdOK.SetCaption(common::GetResourceString(process(), 104));
  cmdCancel.SetCaption(common::GetResourceString(process(), 105));
}

void frmExcelFieldTree::Close() {
  ResetAddIn();
  Unload();
}

void frmExcelFieldTree::Form_Unload(bool&) {
  ResetAddIn();
}

void frmExcelFieldTree::Form_Terminate() {
  // Nothing of the dialog is left to report a failure to.
  try {
    ResetAddIn();
  } catch (const platform::automation::AutomationError&) {
  }
}

void frmExcelFieldTree::ResetAddIn() {
  const auto& context = process().State<model::DesignerContext>();
  if (!context.StartedFromMainForm) common::ResetMWBStartedProperties(context.Excel());
}

}  // namespace designer::select
