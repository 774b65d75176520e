#include "designer/admin/frmTestQarnTemplate.h"

#include "common/DialogFont.h"
#include "common/TextLoader.h"
#include "model/DesignerContext.h"
#include "platform/system/Process.h"

namespace designer::admin {

frmTestQarnTemplate::frmTestQarnTemplate(platform::system::Process& process)
    : Form(process, "frmTestQarnTemplate") {
  SetCaption("Test Template");
  SetClientSize(10245, 4665);
  txtTemplateName.SetLocked(true);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.SetCausesValidation(false);
  cmdCancel.Click = [this] { Unload(); };
}

void frmTestQarnTemplate::Form_Load() {
  common::ApplyDialogFont(*this);
  const auto& context = process().State<model::DesignerContext>();
  txtTemplateName.SetText(context.TemplateName);
  SetHelpContextID(context.IsExcel() ? 108 : 8);
  SetCaption(common::GetResourceString(process(), 440));
  cmdCancel.SetCaption(common::GetResourceString(process(), 105));
}

}  // namespace designer::admin
