/*
 * Implements the drive, folder and file list boxes over the file system of the form's machine.
 * Each control starts from the file system's current directory. The lists are not stored: drives,
 * folders and files are read from the file system again on every access. Setting Drive, Path or
 * Pattern validates the value. When the value changed, it resets ListIndex and raises Change,
 * PathChange or PatternChange. The User members take the focus first and then call the same
 * setters.
 */
#include "platform/forms/FileControls.h"

#include <algorithm>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/forms/Form.h"
#include "platform/system/Machine.h"

namespace platform::forms {

using automation::FoldCase;
using automation::Raise;

namespace {

system::FileSystem& FilesOf(const Control& control) {
  return control.Parent().machine().files();
}

// "C:\a\b\" -> "C:\a\b"; a drive's root keeps its "\".
std::string NormalFolder(std::string path) {
  // Example: "C:/a/b/" becomes "C:\a\b". Trimming stops at length 3, so "C:\\" keeps one
  // backslash, and "C:" gains one.
  std::replace(path.begin(), path.end(), '/', '\\');
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  if (path.size() == 2 && path[1] == ':') path += '\\';
  return path;
}

std::string DriveOf(const std::string& path) {
  // A path with no drive letter counts as drive "c:". Drives are compared case-folded.
  return path.size() >= 2 && path[1] == ':' ? FoldCase(path.substr(0, 2)) : std::string("c:");
}

std::vector<std::string> SplitPatterns(const std::string& pattern) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The loop uses <= so the segment after the last ';' is read, and empty segments are skipped.
  // "*.txt;;*.log" gives "*.txt" and "*.log"; an empty pattern gives none.
  while (start <= pattern.size()) {
    const std::size_t end = std::min(pattern.find(';', start), pattern.size());
    if (end > start) parts.push_back(pattern.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// "c:" alone names the drive's current folder, as the runtime keeps one per drive: the file
// system's current folder when it lies on that drive, else the drive's root. A drive list's Change
// sets the folder list's Path so.
std::string FolderOfDrive(const system::FileSystem& files, const std::string& drive) {
  const std::string& current = files.CurrentDirectory();
  // Example: with current "D:\work", drive "d:" gives "D:\work", and drive "c:" gives "c:\".
  return NormalFolder(DriveOf(current) == FoldCase(drive) ? current : drive);
}

}  // namespace

DriveListBox::DriveListBox(Form& form, std::string name) : ControlWith(form, std::move(name)) {
  Raw().drive = DriveOf(form.machine().files().CurrentDirectory());
}

std::vector<std::string> DriveListBox::List() const {
  Touch();
  std::vector<std::string> drives;
  // A letter counts as a drive when HostPath accepts its root without throwing.
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const std::string drive = std::string(1, letter) + ":";
    try {
      FilesOf(*this).HostPath(drive + "\\");
      drives.push_back(drive);
    } catch (const automation::AutomationError&) {
    }
  }
  return drives;
}

void DriveListBox::SetDrive(const std::string& value) {
  // Only the first two characters count, case-folded: "D:\temp" selects "d:". A drive missing from
  // List raises, and Change fires only on a real change.
  const std::string drive = FoldCase(value.substr(0, std::min<std::size_t>(value.size(), 2)));
  const auto drives = List();
  if (std::find(drives.begin(), drives.end(), drive) == drives.end())
    Raise(err::kDeviceUnavailable);
  if (Update(W().drive, drive, "Drive")) RaiseEvent(Change);
}

void DriveListBox::UserSelect(const std::string& drive) {
  if (!HasFocus() && !UserFocus()) return;
  SetDrive(drive);
}

DirListBox::DirListBox(Form& form, std::string name) : ControlWith(form, std::move(name)) {
  Raw().path = NormalFolder(form.machine().files().CurrentDirectory());
}

void DirListBox::SetPath(const std::string& value) {
  Touch();
  // A bare "x:" goes to that drive's current folder; any other value is normalized as a folder
  // path.
  const bool driveAlone = value.size() == 2 && value[1] == ':';
  const std::string path = driveAlone ? FolderOfDrive(FilesOf(*this), value) : NormalFolder(value);
  if (!FilesOf(*this).FolderExists(path)) Raise(automation::err::kPathNotFound);
  if (Update(W().path, path, "Path")) {
    // The selection is cleared before Change, so handlers see no selected folder.
    W().listIndex = -1;
    RaiseEvent(Change);
  }
}

std::string DirListBox::List(int index) const {
  const std::string& path = S().path;
  // Index -1 gives the open folder itself; any other index out of range gives an empty string.
  if (index == -1) return path;
  const auto folders = FilesOf(*this).ListFolders(path);
  if (index < 0 || index >= static_cast<int>(folders.size())) return {};
  return system::JoinPath(path, folders[static_cast<std::size_t>(index)]);
}

long DirListBox::ListCount() const {
  return static_cast<long>(FilesOf(*this).ListFolders(S().path).size());
}

void DirListBox::UserOpen(const std::string& path) {
  if (!HasFocus() && !UserFocus()) return;
  SetPath(path);
}

FileListBox::FileListBox(Form& form, std::string name) : ControlWith(form, std::move(name)) {
  Raw().path = NormalFolder(form.machine().files().CurrentDirectory());
}

void FileListBox::SetPath(const std::string& value) {
  Touch();
  const std::string path = NormalFolder(value);
  if (!FilesOf(*this).FolderExists(path)) Raise(automation::err::kPathNotFound);
  if (Update(W().path, path, "Path")) {
    W().listIndex = -1;
    RaiseEvent(PathChange);
  }
}

void FileListBox::SetPattern(std::string value) {
  if (Update(W().pattern, std::move(value), "Pattern")) {
    W().listIndex = -1;
    RaiseEvent(PatternChange);
  }
}

std::vector<std::string> FileListBox::Files() const {
  const auto& s = S();
  std::vector<std::string> files;
  // Every file is listed and then tested against each pattern; break adds a name matching several
  // patterns only once.
  for (const std::string& name : FilesOf(*this).ListFiles(s.path, "*")) {
    for (const std::string& pattern : SplitPatterns(s.pattern)) {
      // "*.*" matches every name, with or without an extension.
      if (pattern == "*.*" || system::MatchesWildcard(pattern, name)) {
        files.push_back(name);
        break;
      }
    }
  }
  // The sort ignores case. Files is rebuilt on every List call, so an index always refers to this
  // order.
  std::sort(files.begin(), files.end(),
            [](const std::string& a, const std::string& b) { return FoldCase(a) < FoldCase(b); });
  return files;
}

std::string FileListBox::List(int index) const {
  const auto files = Files();
  if (index < 0 || index >= static_cast<int>(files.size())) return {};
  return files[static_cast<std::size_t>(index)];
}

void FileListBox::SetListIndex(int value) {
  // -1 clears the selection. Click fires only when the index actually changes.
  if (value < -1 || value >= ListCount()) Raise(err::kInvalidPropertyValue);
  if (Update(W().listIndex, value, "ListIndex")) RaiseEvent(Click);
}

std::string FileListBox::FileName() const {
  // With no selection (-1), List gives an empty string.
  return List(S().listIndex);
}

void FileListBox::UserSelect(const std::string& fileName) {
  if (!HasFocus() && !UserFocus()) return;
  const auto files = Files();
  for (std::size_t i = 0; i < files.size(); ++i)
    if (automation::EqualsIgnoreCase(files[i], fileName)) {
      SetListIndex(static_cast<int>(i));
      return;
    }
}

}  // namespace platform::forms
