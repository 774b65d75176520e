// The machine's clock. Timers and DoEvents run on it; tests use a FakeClock that only moves when
// told to, so nothing in a test ever sleeps.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/automation/Date.h"

namespace platform::system {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds on a monotonic scale (GetTickCount).
  virtual std::int64_t NowMs() const = 0;
  // The wall-clock date and time (Now).
  virtual automation::Date Now() const = 0;
  // Lets time pass: a fake clock moves and tells its listeners; the real clock only tells them.
  virtual void Advance(std::int64_t ms) = 0;
  virtual bool IsFake() const = 0;

  // Called after time has moved (the forms layer runs due timers here).
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

 protected:
  void Notify();

 private:
  std::vector<std::function<void()>> listeners_;
};

class SystemClock : public Clock {
 public:
  std::int64_t NowMs() const override;
  automation::Date Now() const override;
  void Advance(std::int64_t ms) override { Notify(); }
  bool IsFake() const override { return false; }
};

class FakeClock : public Clock {
 public:
  // Starts at 2026-01-05 09:00:00 unless told otherwise.
  FakeClock();
  std::int64_t NowMs() const override { return ms_; }
  automation::Date Now() const override;
  void Advance(std::int64_t ms) override;
  bool IsFake() const override { return true; }
  void SetNow(automation::Date now);

 private:
  std::int64_t ms_ = 0;
  automation::Date start_;
};

}  // namespace platform::system
