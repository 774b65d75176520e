#include "platform/system/FileSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <random>
#include <thread>

#include "platform/automation/AutomationError.h"
#include "platform/system/DiskSpace.h"

namespace platform::system {
namespace fs = std::filesystem;
using automation::Raise;
namespace err = automation::err;

namespace {

// ".kelvane-save-<16 hex digits>": hidden beside the target, recognisably ours, and short, so that
// a target whose name is as long as a name may be can still be saved.
constexpr std::string_view kLeftoverMark = ".kelvane-save-";
constexpr std::string_view kBatchMark = ".kelvane-batch-";
constexpr std::chrono::hours kBatchLeftoverAge{24};
// What saves of an earlier version left: one fixed name per target.
constexpr std::string_view kOldLeftoverSuffix = ".kelvane-tmp";
constexpr int kNameAttempts = 16;

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string TemporaryName(std::mt19937_64& random, TemporaryKind kind) {
  char suffix[17];
  std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
  std::string name(kind == TemporaryKind::Batch ? kBatchMark : kLeftoverMark);
  name += suffix;
  return name;
}

// Creates a file that did not exist under a fresh name; O_EXCL refuses any existing entry,
// links included, so nothing planted there is ever written through.
int CreateTemporary(const fs::path& target, fs::path& temp, TemporaryKind kind) {
  // Names need not be secret, only fresh: O_EXCL settles any clash. The seed takes no file
  // handle, so a save with none left fails as a save.
  std::mt19937_64 random(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (static_cast<std::uint64_t>(::getpid()) << 32) ^
      std::hash<std::thread::id>{}(std::this_thread::get_id()));
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temp = target.parent_path() / TemporaryName(random, kind);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// A save keeps the permissions of the file it replaces.
void KeepMode(int fd, const fs::path& target) {
  struct stat existing {};
  if (::lstat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
    ::fchmod(fd, existing.st_mode & 07777);
}

bool HasMark(std::string_view fileName, std::string_view mark) {
  if (!fileName.starts_with(mark)) return false;
  const std::string_view suffix = fileName.substr(mark.size());
  return suffix.size() == 16 &&
         suffix.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

bool SyncFolder(const fs::path& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd.get() >= 0 && ::fsync(fd.get()) == 0;
}

fs::path WriteTemporary(const fs::path& target, std::span<const std::string_view> pieces,
                        TemporaryKind kind, DiskSpace* disk) {
  DiskSpace host;
  fs::path temp;
  FileDescriptor fd(CreateTemporary(target, temp, kind));
  if (fd.get() < 0) Raise(err::kPermissionDenied);
  if (kind == TemporaryKind::Save) KeepMode(fd.get(), target);
  // A save's data must be on disk before the rename, or a crash could leave an empty target.
  int error = 0;
  for (const std::string_view piece : pieces)
    if (!error) error = (disk ? *disk : host).WriteAll(fd.get(), piece);
  if (!error && kind == TemporaryKind::Save && ::fsync(fd.get()) != 0) error = errno;
  if (!fd.Close() && !error) error = errno;
  if (error) {
    std::error_code ec;
    fs::remove(temp, ec);
    Raise(IsDiskFull(error) ? err::kDiskFull : err::kPathFileAccessError);
  }
  return temp;
}

void PutInPlace(const fs::path& temporary, const fs::path& target) {
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    std::error_code ec;
    fs::remove(temporary, ec);
    Raise(err::kPermissionDenied);
  }
  SyncFolder(target.parent_path());
}

bool RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

void SaveFile(const fs::path& target, std::string_view contents, DiskSpace* disk) {
  SaveFile(target, std::span(&contents, 1), disk);
}

void SaveFile(const fs::path& target, std::span<const std::string_view> pieces, DiskSpace* disk) {
  std::error_code ec;
  if (!fs::is_directory(target.parent_path(), ec)) Raise(err::kPathNotFound);
  PutInPlace(WriteTemporary(target, pieces, TemporaryKind::Save, disk), target);
}

bool IsSaveLeftover(std::string_view fileName) {
  if (fileName.ends_with(kOldLeftoverSuffix) && fileName.size() > kOldLeftoverSuffix.size())
    return true;
  return HasMark(fileName, kLeftoverMark) || HasMark(fileName, kBatchMark);
}

void RemoveSaveLeftovers(const fs::path& folder, std::chrono::seconds age) {
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsSaveLeftover(name)) continue;
    const auto before =
        now -
        (HasMark(name, kBatchMark) ? std::max<std::chrono::seconds>(age, kBatchLeftoverAge) : age);
    // Only files we made: a link under such a name is someone else's, and not followed.
    std::error_code entryError;
    if (fs::symlink_status(it->path(), entryError).type() != fs::file_type::regular) continue;
    const auto written = fs::last_write_time(it->path(), entryError);
    if (!entryError && written <= before) fs::remove(it->path(), entryError);
  }
}

}  // namespace platform::system
