// How a program's run ended, as a caller (the ERP side, a script) learns it. One rule for every
// program of the system:
//
//   0  the job was done whole;
//   1  the program ran, and something the user asked was not done: its message boxes said so,
//      and one line "<program>: <reason>" on standard error says why;
//   2  the command line was refused before anything was touched: the usage on standard error,
//      after a line "<program>: <reason>" where the program knows why.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace platform::system {

inline constexpr int kExitDone = 0;
inline constexpr int kExitNotDone = 1;
inline constexpr int kExitRefused = 2;

struct RunEnd {
  int status = kExitDone;
  std::string reason;  // why not done, or why refused; "" when done
};

inline RunEnd NotDone(std::string reason) {
  return {kExitNotDone, std::move(reason)};
}
inline RunEnd Refused(std::string reason = {}) {
  return {kExitRefused, std::move(reason)};
}

// Tells the end on `err`: the reason as one line "<program>: <reason>" (its line breaks made
// blanks), then, for a refusal, the usage. Returns the exit status.
int TellRunEnd(std::ostream& err, std::string_view program, const RunEnd& end,
               std::string_view usage);

}  // namespace platform::system
