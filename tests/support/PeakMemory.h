// How much memory a test's process has taken at most: the tests that show a limit holds compare it
// before and after the work (each test runs in a process of its own). And what its heap holds now,
// for a test that shows what an edit leaves held, whatever the work took for a moment.
#pragma once

#include <malloc.h>
#include <sys/resource.h>

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVANE_TESTS_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KELVANE_TESTS_ASAN 1
#endif
#ifdef KELVANE_TESTS_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace testing_support {

// The peak memory of this process so far, in megabytes.
inline long PeakMegabytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// The bytes the process's heap holds now, as its allocator counts what is allocated and not yet
// freed (under the address sanitizer, whose freed memory stays resident a while, its own count).
inline std::size_t HeapBytes() {
#ifdef KELVANE_TESTS_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = ::mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

}  // namespace testing_support
