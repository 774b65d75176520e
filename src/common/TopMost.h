// Keeping a window above all others: SetTopMost and ResetTopMost leave the window where it is and
// keep its size; the workbook server's two variants of its own move it to the top left corner, or
// keep it from taking the focus.
#pragma once

namespace platform::system {
class Machine;
}

namespace common {

void SetTopMost(platform::system::Machine& machine, long hWnd);
void ResetTopMost(platform::system::Machine& machine, long hWnd);
// HWND_TOPMOST with SWP_NOSIZE only: the window also moves to the top left corner of the screen.
void MakeTopmostAtOrigin(platform::system::Machine& machine, long hWnd);
// HWND_TOPMOST with SWP_NOMOVE, SWP_NOSIZE and SWP_NOACTIVATE.
void MakeTopmostNoActivate(platform::system::Machine& machine, long hWnd);

}  // namespace common
