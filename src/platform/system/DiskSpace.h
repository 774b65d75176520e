// The room a file system has for file data. On the host it is whatever the disk takes; a test can
// make it small, to see a disk fill up part-way through a write without needing a real full disk.
//
// A write that does not fit writes what fits and then fails as a full disk fails (ENOSPC), so the
// code above sees exactly what it would see on a real one. Room is only ever used up: files
// removed afterwards do not give it back.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::system {

class DiskSpace {
 public:
  // The disk takes `bytes` more bytes of file data; nullopt: as much as the host's disk takes.
  void Limit(std::optional<std::uintmax_t> bytes) { left_ = bytes; }

  // Writes all of data to fd. 0 when done, else the errno that stopped it (ENOSPC or EDQUOT when
  // the disk is full).
  int WriteAll(int fd, std::string_view data);

 private:
  std::optional<std::uintmax_t> left_;
};

// Whether an errno says the disk is full (error 61 of the runtime).
bool IsDiskFull(int error);

}  // namespace platform::system
