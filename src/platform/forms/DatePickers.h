// DTPicker and MonthView. Code that sets a DTPicker's Value (or one of its parts) raises nothing;
// the user's change raises Change. Setting a part that makes no date (Day 31 in a 30-day month)
// raises 380 and leaves the value alone. A MonthView raises DateClick when the user clicks a day.
#pragma once

#include "platform/automation/Date.h"
#include "platform/forms/Control.h"

namespace platform::forms {

inline constexpr int dtpLongDate = 0;
inline constexpr int dtpShortDate = 1;
inline constexpr int dtpTime = 2;
inline constexpr int dtpCustom = 3;

struct DTPickerProperties {
  automation::Date value = automation::Date::FromCivil(2000, 1, 1);
  int format = dtpShortDate;
  std::string customFormat;
  automation::Date minDate = automation::Date::FromCivil(1601, 1, 1);
  automation::Date maxDate = automation::Date::FromCivil(9999, 12, 31);
  bool upDown = false;
};

// What a DTPicker and a MonthView share: a value that a new control sets to today's date (of the
// machine's clock) and that code keeps within MinDate..MaxDate, and the parts of its date.
template <class Properties>
class DateControl : public ControlWith<Properties> {
 public:
  bool CanTakeFocus() const override { return true; }

  automation::Date Value() const { return this->S().value; }
  int Year() const { return Value().ToCivil().year; }
  int Month() const { return Value().ToCivil().month; }
  int Day() const { return Value().ToCivil().day; }

 protected:
  DateControl(Form& form, std::string name);

  bool InRange(automation::Date value) const {
    const auto& s = this->S();
    return value >= s.minDate && value <= s.maxDate;
  }
};

class DTPicker : public DateControl<DTPickerProperties> {
 public:
  DTPicker(Form& form, std::string name) : DateControl(form, std::move(name)) {}
  std::string TypeName() const override { return "DTPicker"; }

  // 380 outside MinDate..MaxDate.
  void SetValue(automation::Date value);
  int Hour() const;
  int Minute() const;
  int Second() const;
  void SetYear(int value);
  void SetMonth(int value);
  void SetDay(int value);
  void SetHour(int value);
  void SetMinute(int value);
  void SetSecond(int value);
  int Format() const { return S().format; }
  void SetFormat(int value) { Update(W().format, value, "Format"); }
  const std::string& CustomFormat() const { return S().customFormat; }
  void SetCustomFormat(std::string value) {
    Update(W().customFormat, std::move(value), "CustomFormat");
  }
  automation::Date MinDate() const { return S().minDate; }
  void SetMinDate(automation::Date value) { Update(W().minDate, value, "MinDate"); }
  automation::Date MaxDate() const { return S().maxDate; }
  void SetMaxDate(automation::Date value) { Update(W().maxDate, value, "MaxDate"); }

  Event<> Change;
  Event<> CloseUp;

  // The user picks a date (and time): Change when it differs.
  void UserSetValue(automation::Date value);

 private:
  void SetPart(int year, int month, int day, int hour, int minute, int second);
};

struct MonthViewProperties {
  automation::Date value = automation::Date::FromCivil(2000, 1, 1);
  automation::Date minDate = automation::Date::FromCivil(1753, 1, 1);
  automation::Date maxDate = automation::Date::FromCivil(9999, 12, 31);
};

class MonthView : public DateControl<MonthViewProperties> {
 public:
  MonthView(Form& form, std::string name) : DateControl(form, std::move(name)) {}
  std::string TypeName() const override { return "MonthView"; }

  // The day of `value`; 380 outside MinDate..MaxDate.
  void SetValue(automation::Date value);

  Event<automation::Date> DateClick;
  Event<automation::Date> DateDblClick;

  // The user clicks a day: the value becomes that day, then DateClick.
  void UserClickDate(automation::Date day);
  void UserDblClickDate(automation::Date day);
};

}  // namespace platform::forms
