// The Basic forms package's constants, with the runtime's values: show modes, unload modes,
// mouse pointers, key codes, mouse buttons, colours (system colours keep their high bit, as the
// runtime's signed 32-bit Long holds them), check box values, window states and the error numbers
// that the forms and the common controls raise.
#pragma once

#include <cstdint>

namespace platform::forms {

// Show.
inline constexpr int vbModeless = 0;
inline constexpr int vbModal = 1;

// QueryUnload's UnloadMode.
inline constexpr int vbFormControlMenu = 0;  // the window's close box
inline constexpr int vbFormCode = 1;         // the Unload statement
inline constexpr int vbAppWindows = 2;
inline constexpr int vbAppTaskManager = 3;
inline constexpr int vbFormMDIForm = 4;
inline constexpr int vbFormOwner = 5;

// WindowState.
inline constexpr int vbNormal = 0;
inline constexpr int vbMinimized = 1;
inline constexpr int vbMaximized = 2;

// MousePointer.
inline constexpr int vbDefault = 0;
inline constexpr int vbArrow = 1;
inline constexpr int vbHourglass = 11;
inline constexpr int vbCustom = 99;

// CheckBox Value.
inline constexpr int vbUnchecked = 0;
inline constexpr int vbChecked = 1;
inline constexpr int vbGrayed = 2;

// Mouse buttons and shift states.
inline constexpr int vbLeftButton = 1;
inline constexpr int vbRightButton = 2;
inline constexpr int vbMiddleButton = 4;
inline constexpr int vbShiftMask = 1;
inline constexpr int vbCtrlMask = 2;
inline constexpr int vbAltMask = 4;

// PopupMenu flags.
inline constexpr int vbPopupMenuLeftAlign = 0;
inline constexpr int vbPopupMenuRightButton = 2;

// Key codes.
inline constexpr int vbKeyBack = 8;
inline constexpr int vbKeyTab = 9;
inline constexpr int vbKeyReturn = 13;
inline constexpr int vbKeyEscape = 27;
inline constexpr int vbKeySpace = 32;
inline constexpr int vbKeyDelete = 46;
inline constexpr int vbKeyF1 = 112;

// Colours. System colours are 0x80000000 + the system colour index.
constexpr long SystemColor(int index) {
  return static_cast<std::int32_t>(0x80000000u + static_cast<unsigned>(index));
}
inline constexpr long vbWindowBackground = SystemColor(5);
inline constexpr long vbWindowText = SystemColor(8);
inline constexpr long vbActiveBorder = SystemColor(10);
inline constexpr long vbInactiveBorder = SystemColor(11);
inline constexpr long vbHighlight = SystemColor(13);
inline constexpr long vbHighlightText = SystemColor(14);
inline constexpr long vbButtonFace = SystemColor(15);
inline constexpr long vbButtonText = SystemColor(18);
inline constexpr long vbInfoText = SystemColor(23);
inline constexpr long vbInfoBackground = SystemColor(24);
inline constexpr long vbBlack = 0x0;
inline constexpr long vbRed = 0xFF;
inline constexpr long vbYellow = 0xFFFF;
inline constexpr long vbBlue = 0xFF0000;
inline constexpr long vbWhite = 0xFFFFFF;

// Form BorderStyle.
inline constexpr int vbBSNone = 0;
inline constexpr int vbFixedSingle = 1;
inline constexpr int vbSizable = 2;
inline constexpr int vbFixedDialog = 3;

// StartUpPosition.
inline constexpr int vbStartUpManual = 0;
inline constexpr int vbStartUpOwner = 1;
inline constexpr int vbStartUpScreen = 2;
inline constexpr int vbStartUpWindowsDefault = 3;

// The screen the forms are laid out on (1024 x 768 pixels of 15 twips).
inline constexpr long kScreenWidth = 15360;
inline constexpr long kScreenHeight = 11520;
inline constexpr long kTwipsPerPixel = 15;

// The help viewer's command for opening a help file at a context id.
inline constexpr long HH_HELP_CONTEXT = 0x000F;

// Error numbers of the forms package and the common controls.
namespace err {
inline constexpr long kInvalidPropertyValue = 380;
inline constexpr long kPropertyReadOnly = 383;
inline constexpr long kControlArrayElementMissing = 340;
inline constexpr long kObjectNotAnArray = 343;
inline constexpr long kObjectAlreadyLoaded = 360;
inline constexpr long kCannotUnloadDesignControl = 362;
inline constexpr long kObjectWasUnloaded = 364;
inline constexpr long kFormAlreadyDisplayed = 400;
inline constexpr long kModelessWhileModal = 401;
inline constexpr long kControlNotFound = 730;
inline constexpr long kIndexOutOfBounds = 35600;
inline constexpr long kElementNotFound = 35601;
inline constexpr long kKeyNotUnique = 35602;
inline constexpr long kInvalidKey = 35603;
inline constexpr long kControlRemoved = 35605;
inline constexpr long kCannotOpenAnimation = 35752;
inline constexpr long kDeviceUnavailable = 68;
}  // namespace err

}  // namespace platform::forms
