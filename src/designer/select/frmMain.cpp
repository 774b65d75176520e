#include "designer/select/frmMain.h"

#include "common/AddInMacros.h"
#include "common/DialogFont.h"
#include "common/TextLoader.h"
#include "model/DesignerContext.h"
#include "platform/automation/AutomationError.h"
#include "platform/system/Process.h"

namespace designer::select {

namespace {

constexpr long kTextCaption = 135;
constexpr long kTextClose = 110;

void ResetAddIn(platform::system::Process& process) {
  const auto& context = process.State<model::DesignerContext>();
  if (context.IsExcel()) common::ResetMWBStartedProperties(context.Excel());
}

}  // namespace

frmMain::frmMain(platform::system::Process& process) : Form(process, "frmMain") {
  SetCaption("Insert Qarn Fields");
  SetClientSize(10215, 6975);
  cmdClose.SetCaption("Close");
  cmdClose.Move(7560, 6480, 1215, 375);
  cmdClose.SetCancel(true);
  On(cmdClose.Click, &frmMain::cmdClose_Click);
}

void frmMain::Form_Load() {
  common::ApplyDialogFont(*this);
  SetCaption(common::GetResourceString(process(), kTextCaption));
  cmdClose.SetCaption(common::GetResourceString(process(), kTextClose));
  process().State<model::DesignerContext>().StartedFromMainForm = true;
}

void frmMain::cmdClose_Click() {
  ResetAddIn(process());
  Unload();
}

void frmMain::Form_Unload(bool&) {
  ResetAddIn(process());
}

void frmMain::Form_Terminate() {
  // The process is going anyway: a macro that cannot be run changes nothing of that.
  try {
    ResetAddIn(process());
  } catch (const platform::automation::AutomationError&) {
  }
  process().End();
}

}  // namespace designer::select
