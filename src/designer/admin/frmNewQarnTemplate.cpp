#include "designer/admin/frmNewQarnTemplate.h"

#include "common/AddInMacros.h"
#include "common/DialogFont.h"
#include "common/TextLoader.h"
#include "model/DesignerContext.h"
#include "platform/automation/AutomationError.h"
#include "platform/system/Process.h"

namespace designer::admin {

frmNewQarnTemplate::frmNewQarnTemplate(platform::system::Process& process)
    : Form(process, "frmNewQarnTemplate") {
  SetCaption("New Qarn Template");
  cmdOK.SetCaption("OK");
  cmdOK.SetDefault(true);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.SetCausesValidation(false);
  cmdCancel.Click = [this] {
    NewTemplatePath.clear();
    Unload();
  };
}

void frmNewQarnTemplate::Form_Load() {
  common::ApplyDialogFont(*this);
  SetCaption(common::GetResourceString(process(), 166));
  cmdOK.SetCaption(common::GetResourceString(process(), 104));
  cmdCancel.SetCaption(common::GetResourceString(process(), 105));
}

void frmNewQarnTemplate::Form_Unload(bool&) {
  ResetInteractive(NewTemplatePath);
}

void frmNewQarnTemplate::Form_Terminate() {
  ResetInteractive("");
}

void frmNewQarnTemplate::ResetInteractive(const std::string& path) {
  const auto& context = process().State<model::DesignerContext>();
  if (!context.IsExcel()) return;
  try {
    common::ResetInteractiveProperties(context.Excel(), path);
  } catch (const platform::automation::AutomationError&) {
    // The add-in's reset is a courtesy to Excel; the dialog closes whatever it does.
  }
}

}  // namespace designer::admin
