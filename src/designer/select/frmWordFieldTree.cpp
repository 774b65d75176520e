#include "designer/select/frmWordFieldTree.h"

#include "common/DialogFont.h"
#include "common/TextLoader.h"
#include "platform/system/Process.h"

namespace designer::select {

frmWordFieldTree::frmWordFieldTree(platform::system::Process& process)
    : Form(process, "frmWordFieldTree") {
  SetCaption("Field Properties");
  cmdOK.SetCaption("OK");
  cmdOK.SetDefault(true);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.SetCausesValidation(false);
  cmdOK.Click = [this] { Unload(); };
  cmdCancel.Click = [this] { Unload(); };
}

void frmWordFieldTree::Form_Load() {
  common::ApplyDialogFont(*this);
  SetCaption(common::GetResourceString(process(), 162));
  cmdOK.SetCaption(common::GetResourceString(process(), 104));
  cmdCancel.SetCaption(common::GetResourceString(process(), 105));
}

}  // namespace designer::select
