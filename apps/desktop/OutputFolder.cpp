#include "apps/desktop/OutputFolder.h"

#include <stdlib.h>
#include <unistd.h>

#include <system_error>

namespace desktop {

namespace fs = std::filesystem;

namespace {

// A file of the program's own: a fresh name, created only where nothing is (never through a link
// or over another file), written and removed again.
bool CanWriteInto(const fs::path& folder) {
  std::string probe = (folder / ".kelvane-write-test-XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return false;
  const bool written = ::write(fd, "x", 1) == 1;
  const bool closed = ::close(fd) == 0;
  ::unlink(probe.c_str());
  return written && closed;
}

}  // namespace

std::string PrepareOutputFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return "cannot make the folder " + folder.string() + ": " + error.message();
  if (!fs::is_directory(folder, error)) return folder.string() + " is not a folder";
  if (!CanWriteInto(folder)) return "cannot write into the folder " + folder.string();
  return {};
}

}  // namespace desktop
