// The window the two pickers of the template test dialog share: a fixed dialog of the given inner
// size without minimise, maximise or close box and without a system menu, not in the taskbar,
// centred on its owner. Without a button of its own, a picker is left without a choice by Esc on
// its one control, which closes it.
#pragma once

#include "platform/forms/Forms.h"

namespace designer::admin {

void SetPickerFrame(platform::forms::Form& picker, long width, long height);
void CloseOnEscape(platform::forms::Form& picker, platform::forms::Control& control);

}  // namespace designer::admin
