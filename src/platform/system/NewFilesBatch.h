// Many new files written in one run (the batch generator's documents) with one sync for all of
// them instead of one for each.
//
// While a batch is open on a FileSystem, a file written where none exists is written whole to a
// fresh temporary file in its folder and left there without a sync. Commit puts every such file on
// disk at once, then gives each its own name and puts each folder's entries on disk: only then are
// the files written, and only then may the run report them so. A crash or a kill before Commit
// leaves hidden temporary files (".kelvane-batch-<hex>", removed as leftovers once a day old: see
// FileSave.h), never a file cut short under its own name; one during Commit leaves complete files
// under their names and the rest as temporary files.
//
// A file that exists already is replaced as WriteFile always replaces it, on disk at once. A new
// file of an open batch is not seen under its name before Commit; writing it again in the same
// batch replaces what was written.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform::system {

class FileSystem;

class NewFilesBatch {
 public:
  // Opens the batch on the file system (one batch at a time: 5 when one is open).
  explicit NewFilesBatch(FileSystem& files);
  // Commits what was written when Commit was not called (an error unwinding the run keeps the
  // files it completed); a failure here is not reported.
  ~NewFilesBatch();
  NewFilesBatch(const NewFilesBatch&) = delete;
  NewFilesBatch& operator=(const NewFilesBatch&) = delete;

  // Raises 75 when the files cannot be put on disk or named; the batch stays open for more.
  void Commit();
  // Files written and not yet committed.
  std::size_t Pending() const { return pending_.size(); }

 private:
  friend class FileSystem;
  struct File {
    std::filesystem::path target, temporary;
  };
  // Writes a new file's contents to its temporary file (FileSystem::WriteFile).
  void Add(const std::filesystem::path& target, std::string_view contents);

  FileSystem& files_;
  std::vector<File> pending_;
};

}  // namespace platform::system
