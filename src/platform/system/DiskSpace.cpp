/*
 * Writes a whole buffer to a descriptor, optionally counting down a byte allowance that reports
 * ENOSPC once spent.
 */
#include "platform/system/DiskSpace.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform::system {

int DiskSpace::WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    std::size_t chunk = data.size();
    if (left_) {
      if (*left_ == 0) return ENOSPC;
      // With 10 bytes left and 25 to write, only 10 go out, and the next pass returns ENOSPC.
      chunk = static_cast<std::size_t>(std::min<std::uintmax_t>(chunk, *left_));
    }
    const ssize_t n = ::write(fd, data.data(), chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    if (left_) *left_ -= static_cast<std::uintmax_t>(n);
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

bool IsDiskFull(int error) {
  return error == ENOSPC || error == EDQUOT;
}

}  // namespace platform::system
