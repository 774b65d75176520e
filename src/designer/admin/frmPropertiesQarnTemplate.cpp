#include "designer/admin/frmPropertiesQarnTemplate.h"

#include "common/DialogFont.h"
#include "common/TextLoader.h"
#include "platform/system/Process.h"

namespace designer::admin {

namespace forms = platform::forms;

frmPropertiesQarnTemplate::frmPropertiesQarnTemplate(platform::system::Process& process)
    : Form(process, "frmPropertiesQarnTemplate") {
  SetCaption("Template Properties");
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.SetCausesValidation(false);
  cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void frmPropertiesQarnTemplate::cmdCancel_Click() {
  process().End();
}

void frmPropertiesQarnTemplate::Form_Load() {
  common::ApplyDialogFont(*this);
  SetCaption(common::GetResourceString(process(), 455));
  cmdCancel.SetCaption(common::GetResourceString(process(), 105));
  if (!errmessProp.empty()) forms::MsgBox(process(), errmessProp, forms::vbOKOnly);
}

}  // namespace designer::admin
