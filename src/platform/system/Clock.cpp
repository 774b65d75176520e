/*
 * Implements the real clock on the steady and system clocks, and the fake clock as a millisecond
 * count added to a start date. Each tells its listeners through Notify when advanced.
 */
#include "platform/system/Clock.h"

#include <chrono>
#include <ctime>

namespace platform::system {

void Clock::Notify() {
  // A listener may add listeners; index rather than iterate.
  for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]();
}

std::int64_t SystemClock::NowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

automation::Date SystemClock::Now() const {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  return automation::Date::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                     local.tm_hour, local.tm_min, local.tm_sec);
}

FakeClock::FakeClock() : start_(automation::Date::FromCivil(2026, 1, 5, 9, 0, 0)) {}

automation::Date FakeClock::Now() const {
  // Date serials count days, so 43200000 elapsed ms add 0.5 to the start.
  return automation::Date{start_.serial + static_cast<double>(ms_) / 86400000.0};
}

void FakeClock::Advance(std::int64_t ms) {
  ms_ += ms;
  Notify();
}

void FakeClock::SetNow(automation::Date now) {
  // The start is shifted back by the time already elapsed, so Now returns exactly `now` while
  // NowMs keeps its count.
  start_ = automation::Date{now.serial - static_cast<double>(ms_) / 86400000.0};
}

}  // namespace platform::system
