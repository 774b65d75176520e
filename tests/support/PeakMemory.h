// How much memory a test's process has taken at most: the tests that show a limit holds compare it
// before and after the work (each test runs in a process of its own).
#pragma once

#include <sys/resource.h>

namespace testing_support {

// The peak memory of this process so far, in megabytes.
inline long PeakMegabytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

}  // namespace testing_support
