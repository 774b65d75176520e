// The enumeration picker: the constants of one ERP domain (EnumDomain, PickedValues.h), which the
// template test dialog shows modal beside an enumeration row. One row per constant in the ERP's
// order, the code as the row's text and the description in the second column. A double-click on
// a row puts its code into SelectedEnumCode and its description into SelectedEnumText and closes
// the picker; a double-click while no row is selected does nothing.
//
// Both results are emptied when the picker loads, so a picker left without a double-click (Esc,
// or the window closed) hands back "". The constants come from TemplateManager.ReadEnumerates on
// an object that is given the context string but neither reset before the call nor registered
// with the user session. An error of the read is shown (under 501 for the bridge's errors, else
// under the caption 447) and leaves the rows read before it.
#pragma once

#include "platform/forms/Forms.h"

namespace designer::admin {

class frmEnumSelect : public platform::forms::Form {
 public:
  explicit frmEnumSelect(platform::system::Process& process);

  platform::forms::ListView& lvEnums = Add<platform::forms::ListView>("lvEnums");

 protected:
  void Form_Load() override;

 private:
  void ReadEnumerates();
  void lvEnums_DblClick();
};

}  // namespace designer::admin
