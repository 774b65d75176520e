/*
 * Reports a RunEnd on a stream and returns its status for the program's exit.
 */
#include "platform/system/ExitStatus.h"

#include <ostream>

namespace platform::system {

int TellRunEnd(std::ostream& err, std::string_view program, const RunEnd& end,
               std::string_view usage) {
  // An empty reason prints no line, so a bare refusal prints the usage alone.
  if (!end.reason.empty()) {
    std::string line(end.reason);
    for (char& c : line)
      if (c == '\r' || c == '\n') c = ' ';
    err << program << ": " << line << "\n";
  }
  if (end.status == kExitRefused) err << usage;
  return end.status;
}

}  // namespace platform::system
