// The end of a program's run as its caller reads it on standard error: one line for the reason,
// whatever line breaks it holds, and the usage after a refusal only.
#include "platform/system/ExitStatus.h"

#include <gtest/gtest.h>

#include <sstream>

namespace platform::system {
namespace {

TEST(ExitStatusesLine, TheReasonIsOneLineAndOnlyARefusalAddsTheUsage) {
  const struct {
    RunEnd end;
    const char* err;
  } cases[] = {
      {{}, ""},
      {NotDone("the ERP answered: locked\r\nTry later"),
       "prog: the ERP answered: locked  Try later\n"},
      {Refused("the path holds a tab"), "prog: the path holds a tab\nusage: prog\n"},
      {Refused(), "usage: prog\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream err;
    EXPECT_EQ(TellRunEnd(err, "prog", c.end, "usage: prog\n"), c.end.status);
    EXPECT_EQ(err.str(), c.err);
  }
}

}  // namespace
}  // namespace platform::system
