/*
 * Gives a picker window its fixed, owner-centred frame and lets Esc on one control unload it.
 */
#include "designer/admin/PickerFrame.h"

namespace designer::admin {

namespace forms = platform::forms;

void SetPickerFrame(forms::Form& picker, long width, long height) {
  picker.SetBorderStyle(forms::vbFixedDialog);
  picker.SetControlBox(false);
  picker.SetMinButton(false);
  picker.SetMaxButton(false);
  picker.SetShowInTaskbar(false);
  picker.SetStartUpPosition(forms::vbStartUpOwner);
  picker.SetClientSize(width, height);
}

void CloseOnEscape(forms::Form& picker, forms::Control& control) {
  // The handler holds a reference to picker, so the form must outlive the control's KeyDown
  // handler.
  control.KeyDown = [&picker](int& keyCode, int) {
    if (keyCode == forms::vbKeyEscape) picker.Unload();
  };
}

}  // namespace designer::admin
