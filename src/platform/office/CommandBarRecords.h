// Command bars as plain data: what a file keeps of a template's bars (Word keeps a template's
// bars in the template file), what the machine keeps of a user's bars (Excel keeps them per user)
// and what the command bar objects work on. Bars are kept in order; a bar's controls in the order
// they stand on it, a pop-up's controls inside it.
#pragma once

#include <string>
#include <vector>

namespace platform::office {

// MsoControlType.
inline constexpr long msoControlButton = 1;
inline constexpr long msoControlPopup = 10;

// MsoBarPosition.
inline constexpr long msoBarLeft = 0;
inline constexpr long msoBarTop = 1;
inline constexpr long msoBarRight = 2;
inline constexpr long msoBarBottom = 3;
inline constexpr long msoBarFloating = 4;
inline constexpr long msoBarPopup = 5;
inline constexpr long msoBarMenuBar = 6;

// MsoBarType.
inline constexpr long msoBarTypeNormal = 0;
inline constexpr long msoBarTypeMenuBar = 1;
inline constexpr long msoBarTypePopup = 2;

// MsoBarProtection (flags).
inline constexpr long msoBarNoProtection = 0;
inline constexpr long msoBarNoCustomize = 1;
inline constexpr long msoBarNoResize = 2;
inline constexpr long msoBarNoMove = 4;
inline constexpr long msoBarNoChangeVisible = 8;
inline constexpr long msoBarNoChangeDock = 16;
inline constexpr long msoBarNoVerticalDock = 32;
inline constexpr long msoBarNoHorizontalDock = 64;

// MsoButtonState.
inline constexpr long msoButtonUp = 0;
inline constexpr long msoButtonDown = -1;
inline constexpr long msoButtonMixed = 2;

// MsoButtonStyle.
inline constexpr long msoButtonAutomatic = 0;
inline constexpr long msoButtonIcon = 1;
inline constexpr long msoButtonCaption = 2;
inline constexpr long msoButtonIconAndCaption = 3;
inline constexpr long msoButtonIconAndWrapCaption = 7;
inline constexpr long msoButtonIconAndCaptionBelow = 11;
inline constexpr long msoButtonWrapCaption = 14;
inline constexpr long msoButtonIconAndWrapCaptionBelow = 15;

struct CommandBarControlRecord {
  long type = msoControlButton;
  long id = 1;  // the built-in command; 1 for a custom control
  std::string caption;
  std::string tooltipText;
  std::string onAction;
  std::string tag;
  std::string parameter;
  bool beginGroup = false;
  bool enabled = true;
  bool visible = true;
  bool builtIn = false;      // one of the application's own controls
  bool temporary = false;    // goes when the application that added it quits
  long state = msoButtonUp;  // MsoButtonState of a button
  long style = 0;            // MsoButtonStyle; 0 for the default
  long faceId = 0;
  std::string face;  // a pasted face: the picture's name, as pictures are named on the clipboard
  // A built-in menu whose controls are those of the named bar ("File"): the pop-up and the bar
  // are one list, and `controls` stays empty.
  std::string commandBar;
  std::vector<CommandBarControlRecord> controls;  // a pop-up's own controls

  bool operator==(const CommandBarControlRecord&) const = default;
};

struct CommandBarRecord {
  std::string name;
  bool builtIn = false;          // one of the application's own bars, changed by the template
  long type = msoBarTypeNormal;  // MsoBarType
  bool visible = false;
  bool enabled = true;
  bool temporary = false;  // goes when the application that added it quits
  long position = msoBarTop;
  long protection = 0;  // MsoBarProtection
  std::vector<CommandBarControlRecord> controls;

  bool operator==(const CommandBarRecord&) const = default;
};

}  // namespace platform::office
