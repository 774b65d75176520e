// The lines of the save's error list as a user reads them, to compare with what a case expects.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "exchange/frmErrors.h"
#include "platform/automation/Conversions.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/system/Process.h"

namespace exchange {

// A line of the error list: its first column, its message and its Tag, as text.
struct ErrorListLine {
  std::string place, message, tag;
  friend bool operator==(const ErrorListLine&, const ErrorListLine&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const ErrorListLine& line) {
  return out << line.place << " | " << line.message << " | " << line.tag;
}

// The lines of the workbook server's list, in order.
inline std::vector<ErrorListLine> ErrorListLines(platform::system::Process& server) {
  std::vector<ErrorListLine> lines;
  const auto list = platform::forms::DefaultInstance<frmErrors>(server);
  for (const auto* item : list->lvwErrors.ListItems().All())
    lines.push_back({item->Text(), item->SubItems(1), platform::automation::CStr(item->Tag())});
  return lines;
}

}  // namespace exchange
