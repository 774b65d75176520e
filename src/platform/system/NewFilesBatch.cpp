#include "platform/system/NewFilesBatch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <set>

#include "platform/automation/AutomationError.h"
#include "platform/system/FileSystem.h"

namespace platform::system {
namespace fs = std::filesystem;
using automation::Raise;
namespace err = automation::err;

namespace {

constexpr int kNameAttempts = 16;
constexpr std::string_view kBatchMark = ".kelvane-batch-";

// ".<target name>.kelvane-batch-<16 hex digits>": hidden beside the target and recognisably a
// batch's, whose files may wait far longer for their commit than a single save's.
int CreateTemporary(const fs::path& target, fs::path& temporary) {
  std::mt19937_64 random(std::random_device{}() ^ (std::uint64_t{std::random_device{}()} << 32));
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
    std::string name = ".";
    name += target.filename().string();
    name += kBatchMark;
    name += suffix;
    temporary = target.parent_path() / name;
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view contents) {
  for (std::size_t done = 0; done < contents.size();) {
    const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// An open folder, closed when it goes.
class Folder {
 public:
  explicit Folder(const fs::path& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~Folder() {
    if (fd_ >= 0) ::close(fd_);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

[[noreturn]] void RaiseNotOnDisk() {
  Raise(err::kPathFileAccessError);
}

}  // namespace

NewFilesBatch::NewFilesBatch(FileSystem& files) : files_(files) {
  if (files_.batch_) Raise(err::kInvalidProcedureCall);
  files_.batch_ = this;
}

NewFilesBatch::~NewFilesBatch() {
  try {
    Commit();
  } catch (...) {
    // The files stay as temporary files; the run that unwinds reports its own error.
  }
  files_.batch_ = nullptr;
}

void NewFilesBatch::Add(const fs::path& target, std::string_view contents) {
  std::error_code ec;
  std::erase_if(pending_, [&](const File& file) {
    if (file.target != target) return false;
    fs::remove(file.temporary, ec);
    return true;
  });
  fs::path temporary;
  const int fd = CreateTemporary(target, temporary);
  if (fd < 0) Raise(err::kPermissionDenied);
  const bool written = WriteAll(fd, contents);
  if (::close(fd) != 0 || !written) {
    fs::remove(temporary, ec);
    RaiseNotOnDisk();
  }
  pending_.push_back(File{target, temporary});
}

void NewFilesBatch::Commit() {
  if (pending_.empty()) return;
  // The one sync: every file's data on disk, once for each file system the batch wrote to.
  std::set<dev_t> synced;
  for (const File& file : pending_) {
    struct stat info {};
    Folder folder(file.target.parent_path());
    if (folder.get() < 0 || ::fstat(folder.get(), &info) != 0) RaiseNotOnDisk();
    if (synced.insert(info.st_dev).second && ::syncfs(folder.get()) != 0) RaiseNotOnDisk();
  }
  std::set<fs::path> folders;
  std::size_t named = 0;
  for (; named < pending_.size(); ++named) {
    const File& file = pending_[named];
    if (::rename(file.temporary.c_str(), file.target.c_str()) != 0) break;
    folders.insert(file.target.parent_path());
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(named));
  // The names are written only once each folder's entries are on disk.
  bool onDisk = true;
  for (const fs::path& path : folders) {
    Folder folder(path);
    onDisk = folder.get() >= 0 && ::fsync(folder.get()) == 0 && onDisk;
  }
  if (!pending_.empty() || !onDisk) RaiseNotOnDisk();
}

}  // namespace platform::system
