#include "platform/system/AppendLine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/automation/AutomationError.h"
#include "platform/system/FileSystem.h"

namespace platform::system {
namespace err = automation::err;

void AppendLine(FileSystem& files, std::string_view path, std::string_view text) {
  const std::filesystem::path host = files.HostPathToWrite(path);
  std::error_code ec;
  if (!std::filesystem::is_directory(host.parent_path(), ec)) automation::Raise(err::kPathNotFound);
  // Never waits at the open (a pipe at the name would hold it until a reader came) and writes only
  // into a regular file: a pipe, a device or a folder at the log's name is no log.
  const int fd = ::open(host.c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) automation::Raise(err::kPathFileAccessError);
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    automation::Raise(err::kPathFileAccessError);
  }
  int error = files.disk().WriteAll(fd, std::string(text) + "\r\n");
  if (!error && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (error) automation::Raise(IsDiskFull(error) ? err::kDiskFull : err::kPathFileAccessError);
}

}  // namespace platform::system
