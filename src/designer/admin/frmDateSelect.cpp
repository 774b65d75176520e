/*
 * Sets up a calendar-only picker window and passes a clicked day back through the process-wide
 * PickedValues state, which its opener reads once the modal window has closed.
 */
#include "designer/admin/frmDateSelect.h"

#include "common/DialogFont.h"
#include "common/TextLoader.h"
#include "designer/admin/PickedValues.h"
#include "designer/admin/PickerFrame.h"
#include "platform/automation/Conversions.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace designer::admin {

namespace {

constexpr long kTextCaption = 449;

}  // namespace

frmDateSelect::frmDateSelect(platform::system::Process& process) : Form(process, "frmDateSelect") {
  SetCaption("Date");
  SetPickerFrame(*this, 2715, 2355);
  MonthView1.Move(0, 0, 2700, 2370);
  On(MonthView1.DateClick, &frmDateSelect::MonthView1_DateClick);
  CloseOnEscape(*this, MonthView1);
}

void frmDateSelect::Form_Load() {
  common::ApplyDialogFont(*this);
  // Cleared on each load rather than in the constructor, because the state outlives every opening
  // of the picker.
  process().State<PickedValues>().SelectedDate.clear();
  SetCaption(common::GetResourceString(process(), kTextCaption));
}

void frmDateSelect::MonthView1_DateClick(platform::automation::Date day) {
  // The day is formatted with the machine's locale, so the resulting text follows the user's
  // regional settings.
  process().State<PickedValues>().SelectedDate =
      platform::automation::CStr(platform::automation::Variant(day), machine().locale().Info());
  Unload();
}

}  // namespace designer::admin
