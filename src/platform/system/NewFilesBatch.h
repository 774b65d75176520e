// Many new files written in one run (the batch generator's documents), put on disk together
// instead of one save at a time.
//
// While a batch is open on a FileSystem, a file written where none exists is written whole to a
// fresh temporary file in its folder and left there without a sync. Commit puts each such file's
// data on disk (its own sync, so the batch never waits for other programs' writes to the same
// file system), then gives each its own name and puts each folder's entries on disk, once per
// folder: only then are the files written, and only then may the run report them so. A crash or a
// kill before Commit leaves hidden temporary files (".kelvane-batch-<hex>", removed as leftovers
// once a day old: see FileSave.h), never a file cut short under its own name; one during Commit
// leaves complete files under their names and the rest as temporary files.
//
// A file that exists already is replaced as WriteFile always replaces it, on disk at once, unless
// the batch keeps what exists (Existing::Keep): then every file written is one of the batch. A new
// file of an open batch is not seen under its name before Commit; writing it again in the same
// batch replaces what was written.
//
// Commit never replaces a file: a name that another program (or the user) took while the batch
// was open is left to its owner. The batch's name chooser, when it has one, gives the next name
// to try; without one that file is not named and stays temporary (Commit raises 75).
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace platform::system {

class FileSystem;

class NewFilesBatch {
 public:
  // What a file written over one that exists does: replace it at once, or become a new file of
  // the batch that Commit names without replacing anything.
  enum class Existing { Replace, Keep };

  // Opens the batch on the file system (one batch at a time: 5 when one is open).
  explicit NewFilesBatch(FileSystem& files, Existing existing = Existing::Replace);
  // Commits what was written when Commit was not called (an error unwinding the run keeps the
  // files it completed); a failure here is not reported.
  ~NewFilesBatch();
  NewFilesBatch(const NewFilesBatch&) = delete;
  NewFilesBatch& operator=(const NewFilesBatch&) = delete;

  // The name to try for a file whose name `taken` is taken at Commit (host paths).
  using NameChooser = std::function<std::filesystem::path(const std::filesystem::path& taken)>;
  void SetNameChooser(NameChooser chooser) { chooser_ = std::move(chooser); }

  // Raises 75 when the files cannot be put on disk or named; the batch stays open for more, with
  // the files that were not named still pending.
  void Commit();
  // Files written and not yet committed.
  std::size_t Pending() const { return pending_.size(); }
  // Removes the files written and not committed: they are given up, never named later.
  void Discard();

  // A file the batch put on disk: the host path it was written for, and the one it got.
  struct Named {
    std::filesystem::path written, named;
  };
  // Every file committed so far, in the order they were written.
  const std::vector<Named>& Committed() const { return committed_; }

 private:
  friend class FileSystem;
  struct File {
    std::filesystem::path target, temporary;
  };
  // Writes a new file's contents to its temporary file (FileSystem::WriteFile).
  void Add(const std::filesystem::path& target, std::span<const std::string_view> pieces);

  // Gives the file a name of its own without replacing anything: false when it cannot.
  bool Name(const File& file);

  FileSystem& files_;
  Existing existing_;
  NameChooser chooser_;
  std::vector<File> pending_;
  std::unordered_set<std::string> targets_;  // of the files pending
  std::vector<Named> committed_;
};

}  // namespace platform::system
