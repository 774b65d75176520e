#include "platform/system/NewFilesBatch.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "platform/automation/AutomationError.h"
#include "platform/system/FileSave.h"
#include "platform/system/FileSystem.h"
#include "platform/system/OpenFolder.h"

namespace platform::system {
namespace fs = std::filesystem;
using automation::Raise;
namespace err = automation::err;

namespace {

[[noreturn]] void RaiseNotOnDisk() {
  Raise(err::kPathFileAccessError);
}

// Renames without replacing: errno EEXIST when the target is there. A file system that cannot
// rename so gets a hard link and the temporary name removed, which refuses a target just the same.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

}  // namespace

NewFilesBatch::NewFilesBatch(FileSystem& files, Existing existing)
    : files_(files), existing_(existing) {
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
    OpenFolder folder(path);
    if (folder.get() < 0 || ::fstat(folder.get(), &info) != 0) RaiseNotOnDisk();
    if (synced.insert(info.st_dev).second && ::syncfs(folder.get()) != 0) RaiseNotOnDisk();
  }
  std::set<fs::path> folders;
  std::erase_if(pending_, [&](const File& file) {
    if (!Name(file)) return false;
    folders.insert(file.target.parent_path());
    return true;
  });
  // The names are written only once each folder's entries are on disk.
  bool onDisk = true;
  for (const fs::path& folder : folders) onDisk = SyncFolder(folder) && onDisk;
  if (!pending_.empty() || !onDisk) RaiseNotOnDisk();
}

void NewFilesBatch::Discard() {
  std::error_code ec;
  for (const File& file : pending_) fs::remove(file.temporary, ec);
  pending_.clear();
}

bool NewFilesBatch::Name(const File& file) {
  fs::path name = file.target;
  while (!RenameNoReplace(file.temporary, name)) {
    if (errno != EEXIST || !chooser_) return false;
    fs::path next = chooser_(name);
    if (next.empty() || next.parent_path() != file.target.parent_path()) return false;
    name = std::move(next);
  }
  committed_.push_back(Named{file.target, name});
  return true;
}

}  // namespace platform::system
