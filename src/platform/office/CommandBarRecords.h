// Command bars as plain data: what a file keeps of a template's bars (Word keeps a template's
// bars in the template file) and what the command bar objects work on. Bars are kept in order;
// a bar's controls in the order they stand on it, a pop-up's controls inside it.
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
inline constexpr long msoBarMenuBar = 6;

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
  long style = 0;  // MsoButtonStyle; 0 for the default
  long faceId = 0;
  std::vector<CommandBarControlRecord> controls;  // a pop-up's own controls

  bool operator==(const CommandBarControlRecord&) const = default;
};

struct CommandBarRecord {
  std::string name;
  bool builtIn = false;  // one of the application's own bars, changed by the template
  bool visible = false;
  bool enabled = true;
  long position = msoBarTop;
  long protection = 0;  // MsoBarProtection
  std::vector<CommandBarControlRecord> controls;

  bool operator==(const CommandBarRecord&) const = default;
};

}  // namespace platform::office
