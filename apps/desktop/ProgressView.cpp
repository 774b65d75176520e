/*
 * Turns Papermint's or the workbook server's progress window into console lines, checking each
 * time any process of the machine pumps its window events. Look copies the first loaded, visible
 * window's label and percent into label_ and percent_. Show decides whether that state is written.
 * Finish writes it one last time. The destructor removes the pump observer before calling Finish,
 * so no Look runs during or after the final write.
 */
#include "apps/desktop/ProgressView.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "platform/forms/Bars.h"
#include "platform/forms/ConsoleText.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Timer.h"
#include "platform/system/Machine.h"

namespace desktop {

namespace forms = platform::forms;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto kLineInterval = std::chrono::milliseconds(250);

int Percent(const forms::ProgressBar& bar) {
  const double range = bar.Max() - bar.Min();
  if (range <= 0) return 0;
  const double part = (bar.Value() - bar.Min()) / range;
  // Rounds to the nearest whole percent: Min 0, Max 200, Value 85 gives 0.425, then 42.5 + 0.5, so
  // 43. The clamp keeps a value outside the range at 0 or 100.
  return static_cast<int>(std::clamp(part, 0.0, 1.0) * 100.0 + 0.5);
}

std::string Line(int percent, const std::string& label) {
  char head[16];
  // The longest head, "[100%] ", is 7 characters, well within the 16-byte buffer.
  std::snprintf(head, sizeof head, "[%3d%%] ", percent);
  return head + forms::ConsoleText(label);
}

}  // namespace

ProgressView::ProgressView(platform::system::Machine& machine, std::ostream& out, bool terminal,
                           Windows windows)
    : machine_(machine), out_(out), terminal_(terminal), windows_(std::move(windows)) {
  observer_ = machine_.Service<forms::TimerQueue>().AddPumpObserver([this] { Look(); });
}

ProgressView::~ProgressView() {
  machine_.Service<forms::TimerQueue>().RemovePumpObserver(observer_);
  Finish();
}

void ProgressView::Look() {
  for (const auto& window : windows_()) {
    if (!window || !window->IsLoaded() || !window->Visible()) continue;
    const auto& label = window->Controls<forms::Label>("Label1");
    const auto& bar = window->Controls<forms::ProgressBar>("ProgressBar1");
    const bool newLabel = label.Caption() != label_;
    label_ = label.Caption();
    percent_ = Percent(bar);
    Show(newLabel);
    // Only the first window that qualifies is read; the others are ignored for this pump.
    return;
  }
}

void ProgressView::Show(bool force) {
  // percent_ stays -1 until Look has read a window, so nothing is written before then, not even by
  // Finish.
  if (percent_ < 0) return;
  const std::string text = Line(percent_, label_);
  if (text == shown_) return;
  const auto now = Clock::now();
  // A changed label or Finish forces the write; otherwise a terminal redraws at most every 50 ms
  // and a log writes at most every 250 ms.
  if (!force && now - lastWritten_ < (terminal_ ? kLineInterval / 5 : kLineInterval)) return;
  if (terminal_)
    out_ << "\r\x1b[K" << text << std::flush;
  else
    out_ << text << "\n" << std::flush;
  shown_ = text;
  lastWritten_ = now;
}

void ProgressView::Finish() {
  if (finished_) return;
  finished_ = true;
  Show(true);
  // The line is ended only when something was drawn on it.
  if (terminal_ && !shown_.empty()) out_ << "\n" << std::flush;
}

}  // namespace desktop
