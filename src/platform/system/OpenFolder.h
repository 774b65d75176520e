// A folder opened on the host, closed when it goes: what is done through it (a sync, a look at or
// the removal of an entry) reaches the folder that was opened, whatever its path names by then.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

namespace platform::system {

class OpenFolder {
 public:
  explicit OpenFolder(const std::filesystem::path& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~OpenFolder() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  // Negative when the folder could not be opened.
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace platform::system
