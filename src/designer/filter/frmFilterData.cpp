#include "designer/filter/frmFilterData.h"

#include "common/AddInMacros.h"
#include "common/DialogFont.h"
#include "common/TextLoader.h"
#include "model/DesignerContext.h"
#include "platform/automation/AutomationError.h"
#include "platform/system/Process.h"

namespace designer::filter {

frmFilterData::frmFilterData(platform::system::Process& process) : Form(process, "frmFilterData") {
  SetCaption("Filter on Qarn Fields");
  SetClientSize(9585, 4275);
  ctlProgressBar.SetMin(0);
  ctlProgressBar.SetMax(100);
  ctlProgressBar.SetVisible(false);
  cmdOK.SetCaption("OK");
  cmdOK.SetDefault(true);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdOK.Click = [this] { Close(); };
  cmdCancel.Click = [this] { Close(); };
}

void frmFilterData::Form_Load() {
  common::ApplyDialogFont(*this);
  SetCaption(common::GetResourceString(process(), 164));
  cmdOK.SetCaption(common::GetResourceString(process(), 104));
  cmdCancel.SetCaption(common::GetResourceString(process(), 105));
}

void frmFilterData::Close() {
  ResetAddIn();
  Unload();
}

void frmFilterData::Form_Unload(bool&) {
  ResetAddIn();
}

void frmFilterData::Form_Terminate() {
  // Nothing of the dialog is left to report a failure to.
  try {
    ResetAddIn();
  } catch (const platform::automation::AutomationError&) {
  }
}

void frmFilterData::ResetAddIn() {
  const auto& context = process().State<model::DesignerContext>();
  if (context.IsExcel()) common::ResetMWBStartedProperties(context.Excel());
}

}  // namespace designer::filter
