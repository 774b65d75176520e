// What the progress windows of the workbook server and of the document generator share: most of
// their design, and the bar update. The bar's Min, Max and Value are single-precision; a report
// never leaves the bar's range, whatever the caller counts.
#pragma once

#include <cstdint>

namespace platform::forms {
class Animation;
class CommandButton;
class Form;
class ProgressBar;
}  // namespace platform::forms
namespace platform::system {
class Process;
}

namespace common {

// The design both windows have: design caption "Creating document(s)...", a fixed dialog of
// 5865 x 1860 twips inside without control box, minimise or maximise button, not in the task bar,
// an hourglass over it; the animation at (120, 0) 4215 x 615, the bar at (120, 1440) 4215 x 255,
// Cancel at (4560, 1320) 1215 x 375 as the window's cancel button (Esc presses it). Each window
// places its label and starts where it does itself.
void DesignProgressWindow(platform::forms::Form& window, platform::forms::Animation& animation,
                          platform::forms::ProgressBar& bar,
                          platform::forms::CommandButton& cancel);

// Lets the process's pending window events run first (a Cancel click among them, whose handler
// may end the process), then sets the bar to `before` + CompletedPart / Total (the quotient in
// double precision, then taken as single), kept between the bar's Min and Max. Total 0 raises 11
// (division by zero) to the caller, after the events have run.
void UpdateProgressIndicator(platform::system::Process& process, platform::forms::ProgressBar& bar,
                             std::int32_t Total, std::int32_t CompletedPart, float before = 0);

}  // namespace common
