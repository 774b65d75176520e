#include "platform/system/NewFilesBatch.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/automation/AutomationError.h"
#include "platform/system/FileSave.h"
#include "platform/system/FileSystem.h"

namespace platform::system {
namespace fs = std::filesystem;
using automation::Raise;
namespace err = automation::err;

namespace {

// How many files are synced at once.
constexpr std::size_t kSyncsAtOnce = 8;

[[noreturn]] void RaiseNotOnDisk() {
  Raise(err::kPathFileAccessError);
}

// A temporary file of the batch, opened again by its name (which only the batch uses), never
// through a link; -1 when it cannot be.
int OpenWritten(const fs::path& temporary) {
  return ::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
}

// Starts writing the file's data to disk without waiting for it.
void StartWriting(const fs::path& temporary) {
  const int fd = OpenWritten(temporary);
  if (fd < 0) return;
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  ::close(fd);
}

// Puts the file's data on disk, with what reading it back needs.
bool SyncFile(const fs::path& temporary) {
  const int fd = OpenWritten(temporary);
  if (fd < 0) return false;
  const bool synced = ::fdatasync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

// Syncs the files a few at a time: one sync after another would wait for the file system's
// journal once per file, while syncs that wait together share its commits.
bool SyncFiles(const std::vector<fs::path>& files) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> synced{true};
  const auto work = [&] {
    for (std::size_t i; (i = next++) < files.size();)
      if (!SyncFile(files[i])) synced = false;
  };
  std::vector<std::thread> helpers;
  try {
    for (std::size_t n = 1; n < std::min(files.size(), kSyncsAtOnce); ++n)
      helpers.emplace_back(work);
  } catch (const std::system_error&) {
    // No more threads to be had: those started and this one sync the rest.
  }
  work();
  for (std::thread& helper : helpers) helper.join();
  return synced;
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

void NewFilesBatch::Add(const fs::path& target, std::span<const std::string_view> pieces) {
  // A file written again in the same batch gives up what was written before (looked for only
  // then: a batch of thousands of new files is not searched for each).
  if (targets_.contains(target.native())) {
    std::error_code ec;
    std::erase_if(pending_, [&](const File& file) {
      if (file.target != target) return false;
      fs::remove(file.temporary, ec);
      return true;
    });
  }
  const fs::path temporary = WriteTemporary(target, pieces, TemporaryKind::Batch, &files_.disk_);
  pending_.push_back(File{target, temporary});
  targets_.insert(target.native());
}

void NewFilesBatch::Commit() {
  if (pending_.empty()) return;
  // Each file's data on disk, then its name: only this batch's files are waited for, not what
  // other programs write to the same file system. Every file's writing is started first, so the
  // disk takes them together and each sync finds its file (nearly) written.
  std::vector<fs::path> temporaries;
  for (const File& file : pending_) {
    StartWriting(file.temporary);
    temporaries.push_back(file.temporary);
  }
  if (!SyncFiles(temporaries)) RaiseNotOnDisk();
  std::set<fs::path> folders;
  std::erase_if(pending_, [&](const File& file) {
    if (!Name(file)) return false;
    folders.insert(file.target.parent_path());
    return true;
  });
  targets_.clear();
  for (const File& file : pending_) targets_.insert(file.target.native());
  // The names are written only once each folder's entries are on disk.
  bool onDisk = true;
  for (const fs::path& folder : folders) onDisk = SyncFolder(folder) && onDisk;
  if (!pending_.empty() || !onDisk) RaiseNotOnDisk();
}

void NewFilesBatch::Discard() {
  std::error_code ec;
  for (const File& file : pending_) fs::remove(file.temporary, ec);
  pending_.clear();
  targets_.clear();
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
