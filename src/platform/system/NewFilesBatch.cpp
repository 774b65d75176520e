#include "platform/system/NewFilesBatch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "platform/automation/AutomationError.h"
#include "platform/system/FileSave.h"
#include "platform/system/FileSystem.h"

namespace platform::system {
namespace fs = std::filesystem;
using automation::Raise;
namespace err = automation::err;

namespace {

[[noreturn]] void RaiseNotOnDisk() {
  Raise(err::kPathFileAccessError);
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
  const fs::path temporary = WriteTemporary(target, contents, TemporaryKind::Batch);
  pending_.push_back(File{target, temporary});
}

void NewFilesBatch::Commit() {
  if (pending_.empty()) return;
  // The one sync: every file's data on disk, once for each file system the batch wrote to.
  std::set<fs::path> written;
  for (const File& file : pending_) written.insert(file.target.parent_path());
  std::set<dev_t> synced;
  for (const fs::path& path : written) {
    struct stat info {};
    Folder folder(path);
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
  for (const fs::path& folder : folders) onDisk = SyncFolder(folder) && onDisk;
  if (!pending_.empty() || !onDisk) RaiseNotOnDisk();
}

}  // namespace platform::system
