// The Basic runtime's Date: days since 1899-12-30 as a double, the fraction being the time of day.
// The zero date means "no date" to the system's code.
#pragma once

#include <compare>

namespace platform::automation {

struct CivilDateTime {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0;
};

struct Date {
  double serial = 0;

  bool IsZero() const { return serial == 0; }
  auto operator<=>(const Date&) const = default;

  // DateSerial and TimeSerial of the Basic runtime; months and days out of range roll over.
  static Date FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  CivilDateTime ToCivil() const;
  // 1 = Sunday ... 7 = Saturday, as Weekday() with the default first day.
  int Weekday() const;
};

}  // namespace platform::automation
