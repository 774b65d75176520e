/*
 * Implements the date controls. A new control takes today's date from the clock of its form's
 * machine. Code setters check MinDate..MaxDate and raise an error when the value falls outside.
 * When the value is in range they update it and notify listeners, but raise no control event. The
 * user's actions first take the focus and then ignore or reject bad dates, raising Change or
 * DateClick. A DTPicker part setter rebuilds the whole date with one field replaced and validates
 * it before passing it on to SetValue.
 */
#include "platform/forms/DatePickers.h"

#include <cmath>

#include "platform/automation/AutomationError.h"
#include "platform/forms/Form.h"
#include "platform/system/Machine.h"

namespace platform::forms {

using automation::CivilDateTime;
using automation::Date;

namespace {

// Day has no upper bound here: the date is converted and its day read back, and the check passes
// only when the day read back equals the day given.
bool IsValidCivil(int year, int month, int day, int hour, int minute, int second) {
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 59)
    return false;
  const Date date = Date::FromCivil(year, month, day);
  return date.ToCivil().day == day;
}

Date Today(const Form& form) {
  // floor drops the time-of-day fraction, so a serial of 36526.75 becomes 36526, today at
  // midnight.
  return Date{std::floor(form.machine().clock().Now().serial)};
}

}  // namespace

template <class Properties>
DateControl<Properties>::DateControl(Form& form, std::string name)
    : ControlWith<Properties>(form, std::move(name)) {
  this->Raw().value = Today(form);
}

// Explicit instantiations, because the template constructor is defined in this file.
template DateControl<DTPickerProperties>::DateControl(Form&, std::string);
template DateControl<MonthViewProperties>::DateControl(Form&, std::string);

void DTPicker::SetValue(Date value) {
  if (!InRange(value)) automation::Raise(err::kInvalidPropertyValue);
  // Update notifies only when the value differs, and code raises no Change.
  Update(W().value, value, "Value");
}

int DTPicker::Hour() const {
  return S().value.ToCivil().hour;
}
int DTPicker::Minute() const {
  return S().value.ToCivil().minute;
}
int DTPicker::Second() const {
  return S().value.ToCivil().second;
}

void DTPicker::SetPart(int year, int month, int day, int hour, int minute, int second) {
  if (!IsValidCivil(year, month, day, hour, minute, second))
    automation::Raise(err::kInvalidPropertyValue);
  SetValue(Date::FromCivil(year, month, day, hour, minute, second));
}

void DTPicker::SetYear(int value) {
  // Example: on Jan 31, SetMonth(2) asks for Feb 31, which fails validation and raises, leaving
  // the value alone.
  const CivilDateTime c = Value().ToCivil();
  SetPart(value, c.month, c.day, c.hour, c.minute, c.second);
}
void DTPicker::SetMonth(int value) {
  const CivilDateTime c = Value().ToCivil();
  SetPart(c.year, value, c.day, c.hour, c.minute, c.second);
}
void DTPicker::SetDay(int value) {
  const CivilDateTime c = Value().ToCivil();
  SetPart(c.year, c.month, value, c.hour, c.minute, c.second);
}
void DTPicker::SetHour(int value) {
  const CivilDateTime c = Value().ToCivil();
  SetPart(c.year, c.month, c.day, value, c.minute, c.second);
}
void DTPicker::SetMinute(int value) {
  const CivilDateTime c = Value().ToCivil();
  SetPart(c.year, c.month, c.day, c.hour, value, c.second);
}
void DTPicker::SetSecond(int value) {
  const CivilDateTime c = Value().ToCivil();
  SetPart(c.year, c.month, c.day, c.hour, c.minute, value);
}

void DTPicker::UserSetValue(Date value) {
  // The user must hold the focus first; when Validate refuses the move, nothing happens.
  if (!HasFocus() && !UserFocus()) return;
  // Unlike SetValue, an out-of-range pick is ignored silently.
  if (!InRange(value)) return;
  if (Update(W().value, value, "Value")) RaiseEvent(Change);
}

void MonthView::SetValue(Date value) {
  if (!InRange(value)) automation::Raise(err::kInvalidPropertyValue);
  // The range check sees the full value, but only its day is stored.
  Update(W().value, Date{std::floor(value.serial)}, "Value");
}

void MonthView::UserClickDate(Date day) {
  if (!HasFocus() && !UserFocus()) return;
  SetValue(day);
  // DateClick is raised even when the day was already selected. Raw() reads the stored value
  // without touching the form again.
  RaiseEvent(DateClick, Raw().value);
}

void MonthView::UserDblClickDate(Date day) {
  UserClickDate(day);
  // DateClick's handler may hide or disable the control, so DateDblClick follows only while the
  // user can still reach it.
  if (IsReachable()) RaiseEvent(DateDblClick, Raw().value);
}

}  // namespace platform::forms
