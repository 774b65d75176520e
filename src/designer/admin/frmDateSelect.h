// The date picker: a month calendar that the template test dialog shows modal beside a date row.
// A click on a day puts that day, as text in the user's short-date form, into SelectedDate
// (PickedValues.h) and closes the picker.
//
// SelectedDate is emptied when the picker loads, so a picker left without a click (Esc, or the
// window closed) hands back "" rather than a date clicked in an earlier opening.
#pragma once

#include "platform/forms/Forms.h"

namespace designer::admin {

class frmDateSelect : public platform::forms::Form {
 public:
  explicit frmDateSelect(platform::system::Process& process);

  platform::forms::MonthView& MonthView1 = Add<platform::forms::MonthView>("MonthView1");

 protected:
  void Form_Load() override;

 private:
  void MonthView1_DateClick(platform::automation::Date day);
};

}  // namespace designer::admin
