/*
 * Runs form timers on the machine's simulated clock. Each Timer owns a TimerSlot that the queue
 * holds weakly; FireDue, called whenever the clock notifies its listeners, repeatedly fires the
 * earliest due armed slot. Pump records which process is pumping, so that process's timers fire at
 * once and other processes' timers are deferred to their boundary. It then runs the pump
 * observers.
 */
#include "platform/forms/Timer.h"

#include "platform/forms/Form.h"
#include "platform/system/Machine.h"

namespace platform::forms {

TimerQueue::TimerQueue(system::Machine& machine) : machine_(machine) {
  machine.clock().AddListener([this] { FireDue(); });
}

void TimerQueue::Arm(const std::shared_ptr<TimerSlot>& slot, std::int64_t interval) {
  // The rising order number breaks ties in due time, so timers due at the same moment fire in the
  // order they were armed.
  slot->armed = true;
  slot->due = machine_.clock().NowMs() + interval;
  slot->order = ++nextOrder_;
  // Slots are held weakly and added once; arming again only resets the due time and order.
  for (const auto& known : slots_)
    if (known.lock() == slot) return;
  slots_.push_back(slot);
}

void TimerQueue::Pump(system::Process& pumping, const std::function<void()>& pending) {
  system::Process* previous = pumping_;
  pumping_ = &pumping;
  // Restoring through a destructor puts the previous pumping process back even if pending throws,
  // so nested pumps unwind correctly.
  struct Restore {
    TimerQueue& queue;
    system::Process* previous;
    ~Restore() { queue.pumping_ = previous; }
  } restore{*this, previous};
  pending();
  if (!pumping.ended()) machine_.clock().Advance(0);
  // By index and each called from a copy: an observer may add or remove observers.
  for (std::size_t i = 0; i < pumpObservers_.size(); ++i) {
    const auto observer = pumpObservers_[i].second;
    observer();
  }
}

std::uint64_t TimerQueue::AddPumpObserver(std::function<void()> observer) {
  pumpObservers_.emplace_back(++nextObserver_, std::move(observer));
  return nextObserver_;
}

void TimerQueue::RemovePumpObserver(std::uint64_t id) {
  std::erase_if(pumpObservers_, [id](const auto& observer) { return observer.first == id; });
}

void TimerQueue::FireDue() {
  const std::int64_t now = machine_.clock().NowMs();
  for (;;) {
    // Expired slots are removed first, so each lock() below yields a live slot.
    std::erase_if(slots_, [](const auto& slot) { return slot.expired(); });
    std::shared_ptr<TimerSlot> next;
    for (const auto& weak : slots_) {
      auto slot = weak.lock();
      if (!slot->timer || !slot->armed || slot->due > now) continue;
      // The earliest due time wins; ties go to the lower order.
      if (!next || slot->due < next->due || (slot->due == next->due && slot->order < next->order))
        next = slot;
    }
    if (!next) return;
    Timer& timer = *next->timer;
    // The due time moves on before Fire, so a timer that fell behind catches up: interval 100, due
    // 1000 and now 1250 fires for 1000, 1100 and 1200, then stops at 1300.
    next->due += timer.Raw().interval;
    system::Process& process = timer.Parent().process();
    // Only timers of the process being pumped fire directly; the rest are queued on their own
    // process.
    if (&process == pumping_)
      timer.Fire();
    else
      process.RunAtBoundary([&] { timer.Fire(); });
  }
}

Timer::Timer(Form& form, std::string name)
    : ControlWith(form, std::move(name)), slot_(std::make_shared<TimerSlot>()) {
  slot_->timer = this;
}

Timer::~Timer() {
  // Clearing the slot makes FireDue skip it if the queue still holds it locked while this timer is
  // destroyed.
  slot_->timer = nullptr;
  slot_->armed = false;
}

long Timer::Interval() const {
  return S().interval;
}

void Timer::SetInterval(long value) {
  // Intervals outside 0 to 65535 are refused before anything changes.
  if (value < 0 || value > 65535) automation::Raise(err::kInvalidPropertyValue);
  W().interval = value;
  NotifyChanged("Interval");
  Rearm();
}

void Timer::Rearm() {
  // A timer counts only while its form is loaded, its interval is positive and it is enabled;
  // arming measures the full interval from now, so setting Interval restarts the countdown, and
  // Interval 0 disarms.
  if (FormLoaded() && Raw().interval > 0 && Enabled()) {
    Parent().machine().Service<TimerQueue>().Arm(slot_, Raw().interval);
  } else {
    slot_->armed = false;
  }
}

void Timer::Fire() {
  RaiseEvent(Tick);
}

}  // namespace platform::forms
