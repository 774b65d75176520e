#include "designer/admin/frmPublishQarnTemplate.h"

#include "common/DialogFont.h"
#include "common/TextLoader.h"
#include "erp/QarnTemplate.h"
#include "model/DesignerContext.h"
#include "platform/system/Process.h"

namespace designer::admin {

frmPublishQarnTemplate::frmPublishQarnTemplate(platform::system::Process& process)
    : Form(process, "frmPublishQarnTemplate") {
  SetCaption("Publish Template");
  txtTemplate.SetLocked(true);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.SetCausesValidation(false);
  cmdCancel.Click = [this] { Unload(); };
}

void frmPublishQarnTemplate::Form_Load() {
  common::ApplyDialogFont(*this);
  const auto& context = process().State<model::DesignerContext>();
  txtTemplate.SetText(context.TemplateName);
  if (!erp::Qarn::ReadTemplateHeader(process())) process().End();
  SetCaption(common::GetResourceString(process(), 420));
  cmdCancel.SetCaption(common::GetResourceString(process(), 105));
  SetHelpContextID(context.IsExcel() ? 109 : 9);
}

}  // namespace designer::admin
