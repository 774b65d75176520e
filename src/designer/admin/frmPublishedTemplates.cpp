#include "designer/admin/frmPublishedTemplates.h"

#include "common/DialogFont.h"
#include "common/TextLoader.h"
#include "platform/system/Process.h"

namespace designer::admin {

namespace forms = platform::forms;

frmPublishedTemplates::frmPublishedTemplates(platform::system::Process& process)
    : Form(process, "frmPublishedTemplates") {
  SetCaption("Select Template");
  SetBorderStyle(forms::vbFixedDialog);
  SetStartUpPosition(forms::vbStartUpScreen);
  lvwPublTempl.SetView(forms::lvwReport);
  for (int column = 0; column < 4; ++column) lvwPublTempl.ColumnHeaders().Add();
  ImageList1.ListImages().Add({}, "Ascending", "Ascending");
  ImageList1.ListImages().Add({}, "Descending", "Descending");
  lvwPublTempl.SetColumnHeaderIcons(&ImageList1);
  cmdOK.SetCaption("Ok");
  cmdOK.SetDefault(true);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.Click = [this] { Unload(); };
}

void frmPublishedTemplates::Form_Load() {
  common::ApplyDialogFont(*this);
  const auto text = [this](long number) { return common::GetResourceString(process(), number); };
  Label1.SetCaption(text(458));
  const long headers[] = {427, 426, 108, 428};
  for (long column = 1; column <= 4; ++column)
    lvwPublTempl.ColumnHeaders().Item(column).SetText(text(headers[column - 1]));
  cmdCancel.SetCaption(text(105));
}

}  // namespace designer::admin
