#include "platform/automation/Date.h"

#include <cmath>

namespace platform::automation {
namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (Howard Hinnant's algorithm).
long DaysFromCivil(long y, long m, long d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(long z, int& y, int& m, int& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// 1899-12-30 counted from 1970-01-01.
constexpr long kEpochOffset = -25569;

}  // namespace

Date Date::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  // Roll months over into years first, then let the day count absorb day overflow.
  long m0 = month - 1;
  long y = year + (m0 >= 0 ? m0 / 12 : -((11 - m0) / 12));
  m0 -= (y - year) * 12;
  const long days = DaysFromCivil(y, m0 + 1, 1) + (day - 1) - kEpochOffset;
  const double time = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
  // Negative serials keep the time as a positive fraction after the sign, as the runtime does.
  const double whole = static_cast<double>(days) + std::floor(time);
  const double frac = time - std::floor(time);
  return Date{whole >= 0 ? whole + frac : whole - frac};
}

CivilDateTime Date::ToCivil() const {
  double whole = std::trunc(serial);
  double frac = std::fabs(serial - whole);
  long seconds = std::lround(frac * 86400.0);
  if (seconds >= 86400) {
    seconds -= 86400;
    whole += serial < 0 ? -1 : 1;
  }
  CivilDateTime c;
  CivilFromDays(static_cast<long>(whole) + kEpochOffset, c.year, c.month, c.day);
  c.hour = static_cast<int>(seconds / 3600);
  c.minute = static_cast<int>(seconds / 60 % 60);
  c.second = static_cast<int>(seconds % 60);
  return c;
}

int Date::Weekday() const {
  // 1899-12-30 was a Saturday.
  long days = static_cast<long>(std::floor(serial));
  long w = ((days + 6) % 7 + 7) % 7;  // 0 = Sunday
  return static_cast<int>(w) + 1;
}

}  // namespace platform::automation
