/*
 * Thin wrappers over SetWindowPos that set or clear a window's always-on-top state; the zero
 * position and size are ignored wherever SWP_NOMOVE or SWP_NOSIZE says so.
 */
#include "common/TopMost.h"

#include "platform/system/Machine.h"

namespace common {

using namespace platform::system;

void SetTopMost(Machine& machine, long hWnd) {
  machine.windows().SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void ResetTopMost(Machine& machine, long hWnd) {
  machine.windows().SetWindowPos(hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void MakeTopmostAtOrigin(Machine& machine, long hWnd) {
  // Without SWP_NOMOVE the zero x and y are applied.
  machine.windows().SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE);
}

void MakeTopmostNoActivate(Machine& machine, long hWnd) {
  machine.windows().SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0,
                                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace common
