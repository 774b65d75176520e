// The date picker: a clicked day handed back in the user's short-date form, and a picker left
// without a click handing back nothing.
#include "designer/admin/frmDateSelect.h"

#include "tests/designer/admin/PickersFixture.h"

namespace designer::admin {
namespace {

namespace forms = platform::forms;
using platform::automation::Date;

class frmDateSelectTest : public PickersTest {};

TEST_F(frmDateSelectTest, AClickedDayIsHandedBackInTheShortDateFormOfTheRegionalSettings) {
  struct Case {
    const char* name;
    const char* shortDate;  // nullptr: the settings' default (English, United States)
    const char* separator;
    std::string shown;
  };
  const Case cases[] = {
      {"default settings", nullptr, nullptr, "3/7/2024"},
      {"day first with dots", "dd.MM.yyyy", ".", "07.03.2024"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.shortDate) {
      machine().locale().SetValue("sShortDate", c.shortDate);
      machine().locale().SetValue("sDate", c.separator);
    }
    Pick<frmDateSelect>([&](frmDateSelect& picker) {
      EXPECT_EQ(picker.Caption(), Text(449));
      EXPECT_EQ(picker.BorderStyle(), forms::vbFixedDialog);
      EXPECT_FALSE(picker.ControlBox());
      EXPECT_FALSE(picker.ShowInTaskbar());
      picker.MonthView1.UserClickDate(Date::FromCivil(2024, 3, 7));
      EXPECT_FALSE(picker.IsLoaded());
    });
    EXPECT_EQ(picked().SelectedDate, c.shown);
  }
}

// A date clicked in an earlier opening is not handed back by a picker left without a click.
TEST_F(frmDateSelectTest, APickerLeftWithoutAClickHandsBackNothing) {
  const std::function<void(frmDateSelect&)> leave[] = {
      [](frmDateSelect& picker) { picker.MonthView1.UserPressKey(forms::vbKeyEscape); },
      [](frmDateSelect& picker) { picker.UserClose(); },
  };
  for (const auto& act : leave) {
    Pick<frmDateSelect>([](frmDateSelect& picker) {
      picker.MonthView1.UserClickDate(Date::FromCivil(2023, 12, 31));
    });
    ASSERT_EQ(picked().SelectedDate, "12/31/2023");
    Pick<frmDateSelect>([&](frmDateSelect& picker) {
      act(picker);
      EXPECT_FALSE(picker.IsLoaded());
    });
    EXPECT_EQ(picked().SelectedDate, "");
  }
}

}  // namespace
}  // namespace designer::admin
