// The Timer control and the machine's timer queue. A timer whose form is loaded, that is enabled
// and whose Interval is not 0 raises its Timer event (`Tick`) every Interval milliseconds of the
// Machine's clock: tests advance the fake clock and the due timers fire in time order; DoEvents
// lets the timers that are due fire. Setting Interval or enabling the timer starts a new count.
//
// A handler sees the clock's time after the whole advance (a test that advances 1000 ms sees a
// 100 ms timer fire ten times, each at the final time).
//
// A timer firing from the clock is an event dispatch of the message loop, a boundary: a
// ProcessEnded thrown by its handler is caught there, unless the timer's own process is the one
// running DoEvents, where it goes on to that process's boundary.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/forms/Control.h"

namespace platform::system {
class Machine;
class Process;
}  // namespace platform::system

namespace platform::forms {

class Timer;

// A timer's place in the queue; the timer lets it go when it is destroyed.
struct TimerSlot {
  Timer* timer = nullptr;
  bool armed = false;
  std::int64_t due = 0;
  std::uint64_t order = 0;
};

// Machine service: machine.Service<TimerQueue>().
class TimerQueue {
 public:
  explicit TimerQueue(system::Machine& machine);
  void Arm(const std::shared_ptr<TimerSlot>& slot, std::int64_t interval);
  // Runs a process's DoEvents: first its waiting user actions (`pending`), then the timers that
  // are due. Meanwhile a ProcessEnded of that process's timers goes on to DoEvents' caller.
  void Pump(system::Process& pumping, const std::function<void()>& pending);
  // Called at the end of every DoEvents of any process, when the forms have had their turn: where
  // the desktop looks at what the programs have done so far (a program's console showing a
  // progress window, the documents a run has finished). Observers are called in the order added;
  // the number returned removes one.
  std::uint64_t AddPumpObserver(std::function<void()> observer);
  void RemovePumpObserver(std::uint64_t id);

 private:
  void FireDue();

  system::Machine& machine_;
  std::vector<std::weak_ptr<TimerSlot>> slots_;
  std::uint64_t nextOrder_ = 0;
  system::Process* pumping_ = nullptr;
  std::vector<std::pair<std::uint64_t, std::function<void()>>> pumpObservers_;
  std::uint64_t nextObserver_ = 0;
};

struct TimerProperties {
  long interval = 0;
};

class Timer : public ControlWith<TimerProperties> {
 public:
  Timer(Form& form, std::string name);
  ~Timer() override;
  std::string TypeName() const override { return "Timer"; }
  bool HasFont() const override { return false; }

  // Milliseconds between two Timer events; 0 stops the timer.
  long Interval() const;
  void SetInterval(long value);

  // The Timer event.
  Event<> Tick;

 protected:
  bool HasTabIndex() const override { return false; }
  void EnabledChanged() override { Rearm(); }
  void OnFormLoaded() override { Rearm(); }
  void OnFormUnloaded() override { slot_->armed = false; }

 private:
  friend class TimerQueue;
  void Rearm();
  void Fire();

  std::shared_ptr<TimerSlot> slot_;
};

}  // namespace platform::forms
