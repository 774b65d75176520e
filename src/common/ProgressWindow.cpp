/*
 * Lays out a fixed progress dialog with an animation, a bar and a cancel button, and moves the bar
 * to a share of the work done.
 */
#include "common/ProgressWindow.h"

#include "platform/automation/AutomationError.h"
#include "platform/forms/Bars.h"
#include "platform/forms/Forms.h"
#include "platform/forms/FormsHost.h"

namespace common {

namespace automation = platform::automation;
namespace forms = platform::forms;

void DesignProgressWindow(forms::Form& window, forms::Animation& animation, forms::ProgressBar& bar,
                          forms::CommandButton& cancel) {
  window.SetCaption("Creating document(s)...");
  window.SetClientSize(5865, 1860);
  window.SetBorderStyle(forms::vbFixedDialog);
  // With no control box the dialog cannot be closed from its title bar; SetCancel makes Esc press
  // the cancel button.
  window.SetControlBox(false);
  window.SetMinButton(false);
  window.SetMaxButton(false);
  window.SetShowInTaskbar(false);
  window.SetMousePointer(forms::vbHourglass);
  animation.Move(120, 0, 4215, 615);
  bar.Move(120, 1440, 4215, 255);
  cancel.Move(4560, 1320, 1215, 375);
  cancel.SetCancel(true);
}

void UpdateProgressIndicator(platform::system::Process& process, platform::forms::ProgressBar& bar,
                             std::int32_t Total, std::int32_t CompletedPart, float before) {
  // Events are handled first, so the window repaints and a Cancel press is processed before the
  // bar moves.
  platform::forms::DoEvents(process);
  // A zero Total raises division by zero instead of producing an infinite or undefined value.
  if (Total == 0) automation::Raise(automation::err::kDivisionByZero);
  // r = before + CompletedPart/Total. For example, before 2 and 3 of 4 gives 2.75. Values outside
  // Min..Max are clamped, so r 120 with Max 100 shows 100.
  const float r =
      before + static_cast<float>(static_cast<double>(CompletedPart) / static_cast<double>(Total));
  if (bar.Max() < r)
    bar.SetValue(bar.Max());
  else if (bar.Min() > r)
    bar.SetValue(bar.Min());
  else
    bar.SetValue(r);
}

}  // namespace common
