#include "platform/system/AppendLine.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/automation/AutomationError.h"
#include "platform/system/FileSystem.h"

namespace platform::system {
namespace err = automation::err;

namespace {

// Writes all of it; false when the file takes no more.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

void AppendLine(FileSystem& files, std::string_view path, std::string_view text) {
  const std::filesystem::path host = files.HostPathToWrite(path);
  std::error_code ec;
  if (!std::filesystem::is_directory(host.parent_path(), ec)) automation::Raise(err::kPathNotFound);
  const int fd = ::open(host.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) automation::Raise(err::kPathFileAccessError);
  const bool written = WriteAll(fd, std::string(text) + "\r\n") && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !written) automation::Raise(err::kPathFileAccessError);
}

}  // namespace platform::system
