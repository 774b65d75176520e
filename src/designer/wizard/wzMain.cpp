#include "designer/wizard/wzMain.h"

#include <string>

#include "common/AddInMacros.h"
#include "common/DialogFont.h"
#include "model/DesignerContext.h"
#include "platform/automation/AutomationError.h"
#include "platform/system/Process.h"

namespace designer::wizard {

namespace forms = platform::forms;

namespace {

// The field lists' design: report view, icons 7 to 10 for the rows, sort arrows in the headers.
void DesignFieldList(forms::ListView& list, forms::ImageList& rows, forms::ImageList& headers) {
  list.SetView(forms::lvwReport);
  list.SetSmallIcons(&rows);
  list.SetColumnHeaderIcons(&headers);
}

}  // namespace

wzMain::wzMain(platform::system::Process& process) : Form(process, "wzMain") {
  SetCaption("Insert Qarn Fields Wizard");
  SetClientSize(7905, 5610);
  for (int image = 1; image <= 10; ++image)
    ImageList1.ListImages().Add({}, {}, std::to_string(image));
  ImageList2.ListImages().Add({}, "Ascending", "Ascending");
  ImageList2.ListImages().Add({}, "Descending", "Descending");
  DesignFieldList(ListView1, ImageList1, ImageList2);
  DesignFieldList(ListView2, ImageList1, ImageList2);
  lvwDummy.SetVisible(false);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.Move(6600, 5160, 1215, 375);
  cmdCancel.SetCancel(true);
  cmdCancel.SetCausesValidation(false);
  cmdCancel.Click = [this] { Unload(); };
}

void wzMain::Form_Load() {
  common::ApplyDialogFont(*this);
}

void wzMain::Form_Unload(bool&) {
  common::ResetMWBStartedProperties(process().State<model::DesignerContext>().Excel());
}

void wzMain::Form_Terminate() {
  // The process ends here whatever the macro does.
  try {
    common::ResetMWBStartedProperties(process().State<model::DesignerContext>().Excel());
  } catch (const platform::automation::AutomationError&) {
  }
  process().End();
}

}  // namespace designer::wizard
