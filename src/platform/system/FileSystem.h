// The machine's file system as the system's code sees it: Windows paths ("C:\Users\me\x.dot")
// mapped onto host folders through a drive table. "\" and "/" both separate; a path without a drive
// is on the current drive; ".." never climbs above a drive's root. Errors are the runtime's: 53
// file not found, 58 file already exists, 75 path/file access error, 76 path not found.
//
// Names compare without regard to letter case, as on Windows, but a path is first tried as given
// (one look at the disk); only when that fails are its names looked up in their folders. A file
// that is written where none exists under the exact name is created under that name: finding out
// whether one exists in another letter case would mean reading the whole folder for every new
// file, and saving would slow down with every file already there.
//
// A file that Word or Excel holds open for editing, here or in another program (FilesInUse.h), is
// in use: deleting it, moving it, or writing or copying over it raises 70 (permission denied), as
// Windows refuses it; only its holder's own save (OwnerSave) writes it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/Date.h"
#include "platform/system/DiskSpace.h"

namespace platform::system {

class NewFilesBatch;

class FileSystem {
 public:
  // drives: "C:" -> host folder. At least "C:" must be present.
  explicit FileSystem(std::map<std::string, std::filesystem::path> drives);

  // The host path of a Windows path (or of a host path, which passes unchanged).
  std::filesystem::path HostPath(std::string_view path) const;
  // The host path of a file about to be written: its folder as HostPath finds it, its name as
  // given (see above), so that nothing reads the folder to make a new file.
  std::filesystem::path HostPathToWrite(std::string_view path) const;
  // The Windows path of a host path inside one of the drives.
  std::string WindowsPath(const std::filesystem::path& host) const;

  bool FileExists(std::string_view path) const;
  bool FolderExists(std::string_view path) const;
  void CreateFolder(std::string_view path);   // MkDir: 75 when it exists, 76 without parent
  void CreateFolders(std::string_view path);  // every missing folder of the path
  void DeleteFolder(std::string_view path);   // RmDir: the folder must be empty
  void DeleteFile(std::string_view path);     // Kill
  // FileCopy: the copy is written aside and put in place whole, with its source's permissions,
  // so a target is the whole copy or as it was (not there, or the file it was); a link at the
  // target is replaced, never written through. Without overwrite an existing target raises 58,
  // also one that appears while the copy is written. 61 when the disk fills.
  void CopyFile(std::string_view source, std::string_view target, bool overwrite = true);
  void MoveFile(std::string_view source, std::string_view target);  // Name ... As
  std::string ReadFile(std::string_view path) const;
  // Replaces the file as a whole: readers and other writers see the old or the new file, never a
  // part (SaveFile in FileSave.h).
  // A new file under an open NewFilesBatch is put on disk and named when the batch commits.
  void WriteFile(std::string_view path, std::string_view contents);
  // The same with the contents in pieces, written one after the other (see SaveFile).
  void WriteFile(std::string_view path, std::span<const std::string_view> pieces);
  std::uintmax_t FileLen(std::string_view path) const;
  automation::Date FileDateTime(std::string_view path) const;
  // Names (not paths) of the files or folders in a folder matching a pattern with "*" and "?",
  // compared without regard to letter case; sorted by name. Office's hidden owner files ("~$...")
  // are left out.
  std::vector<std::string> ListFiles(std::string_view folder, std::string_view pattern = "*") const;
  std::vector<std::string> ListFolders(std::string_view folder) const;

  const std::string& CurrentDirectory() const { return currentDirectory_; }
  void ChangeDirectory(std::string_view path);

  // While it lives, the holder of an owner file (host path; empty: none) saves the file it holds:
  // that write is the holder's own, not one over a file in use.
  class OwnerSave {
   public:
    OwnerSave(FileSystem& files, std::filesystem::path ownerFile);
    ~OwnerSave();
    OwnerSave(const OwnerSave&) = delete;
    OwnerSave& operator=(const OwnerSave&) = delete;

   private:
    FileSystem& files_;
    std::filesystem::path previous_;
  };

  // Told every host folder that is read through (a listing, a search for a name in another
  // letter case), for tests to see what a path cost.
  using FolderReadObserver = std::function<void(const std::filesystem::path& folder)>;
  void OnFolderRead(FolderReadObserver observer) { folderRead_ = std::move(observer); }

  // The room for file data that every write through this file system takes from; a test limits
  // it to fill the disk part-way through a write.
  DiskSpace& disk() { return disk_; }

 private:
  friend class NewFilesBatch;

  // The drive's root and the path's names below it, "." and ".." resolved.
  std::pair<std::filesystem::path, std::vector<std::string>> Resolve(std::string_view path) const;
  // The host path of names below a root: as given when that exists, else each name as found in
  // its folder.
  std::filesystem::path Found(const std::filesystem::path& root,
                              std::span<const std::string> names) const;
  std::string MatchingEntry(const std::filesystem::path& folder, const std::string& name) const;
  // Removes a killed save's leftovers from a folder, the first time this file system writes there.
  void TidyOnce(const std::filesystem::path& folder);
  std::filesystem::directory_iterator ReadFolder(const std::filesystem::path& folder,
                                                 std::error_code& error) const;
  // Raises 70 while the file is in use by another than the saving owner.
  void RefuseInUse(const std::filesystem::path& host) const;

  FolderReadObserver folderRead_;
  DiskSpace disk_;
  NewFilesBatch* batch_ = nullptr;
  std::filesystem::path savingOwner_;       // see OwnerSave
  std::set<std::filesystem::path> tidied_;  // folders whose save leftovers this run removed
  std::map<std::string, std::filesystem::path> drives_;
  std::string currentDirectory_ = "C:\\";
};

// Path text helpers in the Windows form the system's code composes.
std::string JoinPath(std::string_view folder, std::string_view name);
std::string FileNameOf(std::string_view path);
std::string FolderOf(std::string_view path);  // without the trailing "\"
// A single file name that cannot reach outside its folder nor name a device: not empty, not only
// dots, no separator, no drive, none of the characters Windows refuses in a name (control
// characters and DEL included), not a device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or
// without an extension), not ending in a dot or a blank (Windows drops those, so the file made
// would not be the one named). The one rule for every name from outside: the desktop's and the
// ERP's alike, so that the ERP never registers a file the desktop cannot delete.
bool IsPlainFileName(std::string_view name);
// The path of a name that comes from outside (the ERP, a command line, a document, a dialog) in a
// folder the system means: raises 52 (bad file name or number) unless the name IsPlainFileName.
std::string JoinOutsideName(std::string_view folder, std::string_view name);
// Whether a wildcard pattern ("*.dot", "reszdl??.dll") matches a name, without regard to case.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

}  // namespace platform::system
