// An application's own command bars as a table of rows, the way each application seeds the bars a
// user starts with (Excel's in excel/BuiltInBars.h, Word's in word/BuiltInBars.h).
//
// Rows list a bar's controls in order; a row's depth places it inside the pop-up above it (depth
// 1 inside a depth-0 pop-up, and so on). Buttons show the built-in face of their own Id. A menu
// row may name a bar whose controls it shares ("File"): the menu and the bar are one list.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/office/CommandBarRecords.h"

namespace platform::office {

struct BuiltInControl {
  int depth;
  long type;
  long id;
  std::string_view caption;
  bool beginGroup = false;
  std::string_view commandBar = {};  // a menu whose controls are the named bar's
};

struct BuiltInBar {
  std::string_view name;
  long type;
  long position;
  bool visible;
  std::span<const BuiltInControl> controls;
};

// The records of the table's bars, each bar and control marked built-in.
std::vector<CommandBarRecord> BuiltInBarRecords(std::span<const BuiltInBar> bars);

}  // namespace platform::office
