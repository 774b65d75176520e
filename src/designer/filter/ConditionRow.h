// What the codes of a condition row mean, shared by the code that builds the rows, fills them and
// handles their edits: the operator list's positions, the value-source list's positions, and how
// a list or box of a row is opened and closed.
#pragma once

#include <string_view>

#include "platform/forms/Constants.h"
#include "platform/forms/Control.h"

namespace designer::filter {

// Operator codes: the position of the chosen entry of ctlConstraint (-1 none chosen).
inline constexpr int kNoOperator = 0;
inline constexpr int kLastComparison = 6;  // 1 to 6 compare with a value
inline constexpr int kIsEmpty = 7;
inline constexpr int kIsNotEmpty = 8;
inline constexpr int kLongOperator = 9;  // "long" fields only
inline constexpr long kTextLongOperator = 167;
// A filter whose value comes from a worksheet cell stores its operator code plus this.
inline constexpr int kCellValueShift = 9;

// Value sources: the position of the chosen entry of ctlFilterType.
inline constexpr int kNoValueSource = -1;
inline constexpr int kFixedValue = 0;
inline constexpr int kCellValue = 1;

inline bool IsEmptyOperator(int code) {
  return code == kIsEmpty || code == kIsNotEmpty;
}

inline bool IsDateType(std::string_view type) {
  return type == "date" || type == "time";
}

// An open list or box of a row takes input on the window background; a closed one is disabled
// on the button face.
inline void OpenBox(platform::forms::Control& control) {
  control.SetEnabled(true);
  control.SetBackColor(platform::forms::vbWindowBackground);
}
inline void CloseBox(platform::forms::Control& control) {
  control.SetEnabled(false);
  control.SetBackColor(platform::forms::vbButtonFace);
}

}  // namespace designer::filter
