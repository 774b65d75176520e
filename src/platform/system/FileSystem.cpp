/*
 * Maps Windows-style paths (drive letter, either slash, any letter case) onto host folders
 * registered per drive, and carries out the runtime's file operations on them, raising the
 * runtime's errors. Resolve turns a path into a drive root plus cleaned name parts relative to
 * currentDirectory_. Found then matches each part case-insensitively against what exists, and
 * HostPath or HostPathToWrite is the entry every operation goes through. Writes go through the
 * temporary-file-and-rename save with the disk_ room, or into an open batch_, and each folder is
 * cleared of old leftovers the first time it is written in a run. Deleting, moving or replacing a
 * file is refused when it has a live owner other than the one being saved.
 */
#include "platform/system/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <span>
#include <utility>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/system/FileSave.h"
#include "platform/system/FilesInUse.h"
#include "platform/system/NewFilesBatch.h"

namespace platform::system {
namespace fs = std::filesystem;
using automation::Raise;
namespace err = automation::err;

namespace {

// Splits on either slash kind and drops empty parts, so leading, doubled and trailing separators
// add nothing: "\a\\b/" gives {"a", "b"}.
std::vector<std::string> Split(std::string_view path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(std::move(part));
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

// Gives the upper-cased letter with its colon, so "c:\x" gives "C:". A relative, rooted or UNC
// path gives "".
std::string DriveOf(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])))) +
           ":";
  return {};
}

// A host path passes unchanged (command lines on this platform may carry one).
bool IsHostPath(std::string_view path) {
  // A rooted Windows path written with forward slashes only, such as "/Data/x", is therefore taken
  // as a host path, not as one on the current drive.
  return !path.empty() && path.front() == '/' && path.find('\\') == std::string_view::npos;
}

}  // namespace

// Keys go through DriveOf, so "c:" and "C:\" both register drive "C:". When two keys normalise
// alike, the later one in map order wins.
FileSystem::FileSystem(std::map<std::string, fs::path> drives) {
  for (auto& [drive, root] : drives) drives_[DriveOf(drive)] = root;
}

// A path without a drive is made full from currentDirectory_: a rooted one takes only its drive,
// and others are joined under it. Example: current "C:\work" and "..\a\.\b" give
// "C:\work\..\a\.\b", then parts {a, b} under C:'s root.
std::pair<fs::path, std::vector<std::string>> FileSystem::Resolve(std::string_view path) const {
  std::string full(path);
  std::string drive = DriveOf(full);
  if (drive.empty()) {
    const bool rooted = !full.empty() && (full.front() == '\\' || full.front() == '/');
    full = rooted ? DriveOf(currentDirectory_) + full : JoinPath(currentDirectory_, full);
    drive = DriveOf(full);
  }
  const auto found = drives_.find(drive);
  // An unregistered drive raises kPathNotFound before anything on the host is touched.
  if (found == drives_.end()) Raise(err::kPathNotFound);
  // Resolve "." and ".." within the drive: never above its root.
  std::vector<std::string> parts;
  // Surplus ".." at the root is dropped, so "C:\..\..\x" stays inside the drive as {x}.
  for (auto& part : Split(std::string_view(full).substr(2))) {
    if (part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  return {found->second, std::move(parts)};
}

fs::directory_iterator FileSystem::ReadFolder(const fs::path& folder,
                                              std::error_code& error) const {
  // folderRead_ is told of every folder before it is listed.
  if (folderRead_) folderRead_(folder);
  return fs::directory_iterator(folder, error);
}

// Windows names compare without regard to letter case: an entry that exists under another case is
// the one meant; a name that matches nothing is used as given (a file about to be made).
std::string FileSystem::MatchingEntry(const fs::path& folder, const std::string& name) const {
  std::error_code ec;
  // The exact name is kept when it exists or when the folder is no folder. Only a miss in an
  // existing folder leads to a scan.
  if (fs::exists(folder / name, ec) || !fs::is_directory(folder, ec)) return name;
  // Takes the first case-insensitive match in directory order. A folder that cannot be read lists
  // nothing, and the name is kept as given.
  for (const auto& entry : ReadFolder(folder, ec)) {
    const std::string candidate = entry.path().filename().string();
    if (automation::EqualsIgnoreCase(candidate, name)) return candidate;
  }
  return name;
}

// Tries the path exactly as given first. Only on a miss does it rebuild it part by part, matching
// each part against the folder reached so far; parts that match nothing stay as given, so the
// result may name a file still to be made.
fs::path FileSystem::Found(const fs::path& root, std::span<const std::string> names) const {
  fs::path host = root;
  for (const auto& name : names) host /= name;
  std::error_code ec;
  // No parts means the drive root itself.
  if (names.empty() || fs::exists(host, ec)) return host;
  host = root;
  for (const auto& name : names) host /= MatchingEntry(host, name);
  return host;
}

fs::path FileSystem::HostPath(std::string_view path) const {
  // Host paths skip drive mapping and case matching and are only normalised lexically, so their
  // ".." is not held inside any drive root.
  if (IsHostPath(path)) return fs::path(path).lexically_normal();
  const auto [root, names] = Resolve(path);
  return Found(root, names);
}

fs::path FileSystem::HostPathToWrite(std::string_view path) const {
  if (IsHostPath(path)) return fs::path(path).lexically_normal();
  const auto [root, names] = Resolve(path);
  // A path that resolves to the drive root gives the root itself.
  if (names.empty()) return root;
  // Folder parts are case-matched but the last name is kept exactly, so writing "C:\Docs\Out.TXT"
  // into an existing "docs" folder gives ".../docs/Out.TXT" even when "out.txt" is there.
  return Found(root, std::span(names).first(names.size() - 1)) / names.back();
}

// Picks the drive whose root is the longest prefix of the host path: with C: at /srv and D: at
// /srv/data, "/srv/data/x" gives "D:\x". On equal root lengths the first drive in map order stays.
std::string FileSystem::WindowsPath(const fs::path& host) const {
  const fs::path normal = host.lexically_normal();
  std::string best;
  std::size_t bestLength = 0;
  for (const auto& [drive, root] : drives_) {
    const fs::path relative = normal.lexically_relative(root);
    // An empty relative path means the two cannot be related, and a leading ".." lies outside this
    // root.
    if (relative.empty() || *relative.begin() == "..") continue;
    const std::size_t length = root.native().size();
    if (!best.empty() && length <= bestLength) continue;
    std::string text = drive + "\\";
    // The root itself gives "." and becomes just the drive and a backslash.
    if (relative != ".") {
      std::string rel = relative.generic_string();
      std::replace(rel.begin(), rel.end(), '/', '\\');
      text += rel;
    }
    best = text;
    bestLength = length;
  }
  if (best.empty()) Raise(err::kPathNotFound);
  return best;
}

bool FileSystem::FileExists(std::string_view path) const {
  std::error_code ec;
  // Any host error counts as absent, but an unregistered drive still raises from HostPath.
  return fs::is_regular_file(HostPath(path), ec);
}

bool FileSystem::FolderExists(std::string_view path) const {
  std::error_code ec;
  return fs::is_directory(HostPath(path), ec);
}

// Creates one level only: the parent must already be a folder, and any existing entry, file or
// folder, raises kPathFileAccessError.
void FileSystem::CreateFolder(std::string_view path) {
  const fs::path host = HostPath(path);
  std::error_code ec;
  if (fs::exists(host, ec)) Raise(err::kPathFileAccessError);
  if (!fs::is_directory(host.parent_path(), ec)) Raise(err::kPathNotFound);
  if (!fs::create_directory(host, ec)) Raise(err::kPathFileAccessError);
}

void FileSystem::CreateFolders(std::string_view path) {
  std::error_code ec;
  // Makes every missing level. A folder already there is no error; a file in the way is.
  fs::create_directories(HostPath(path), ec);
  if (ec) Raise(err::kPathFileAccessError);
}

// Removes only an empty folder and never deletes contents.
void FileSystem::DeleteFolder(std::string_view path) {
  const fs::path host = HostPath(path);
  std::error_code ec;
  if (!fs::is_directory(host, ec)) Raise(err::kPathNotFound);
  if (!fs::is_empty(host, ec)) Raise(err::kPathFileAccessError);
  fs::remove(host, ec);
  if (ec) Raise(err::kPathFileAccessError);
}

void FileSystem::RefuseInUse(const fs::path& host) const {
  // Raises kPermissionDenied when LiveOwnerOf gives a non-empty owner, unless it is the owner an
  // OwnerSave in scope names.
  const fs::path owner = LiveOwnerOf(host);
  if (!owner.empty() && owner != savingOwner_) Raise(err::kPermissionDenied);
}

// Swaps savingOwner_ in for its scope and restores the previous value on destruction, so nested
// OwnerSaves unwind in order.
FileSystem::OwnerSave::OwnerSave(FileSystem& files, fs::path ownerFile)
    : files_(files), previous_(std::exchange(files.savingOwner_, std::move(ownerFile))) {}

FileSystem::OwnerSave::~OwnerSave() {
  files_.savingOwner_ = std::move(previous_);
}

void FileSystem::DeleteFile(std::string_view path) {
  const fs::path host = HostPath(path);
  std::error_code ec;
  // A folder, a dangling link or nothing at the path raises kFileNotFound. A link to a file
  // passes, and the link is what is removed.
  if (!fs::is_regular_file(host, ec)) Raise(err::kFileNotFound);
  RefuseInUse(host);
  if (!fs::remove(host, ec) || ec) Raise(err::kPermissionDenied);
}

void FileSystem::CopyFile(std::string_view source, std::string_view target, bool overwrite) {
  const fs::path from = HostPath(source), to = HostPath(target);
  std::error_code ec;
  const fs::file_status status = fs::status(from, ec);
  if (!fs::is_regular_file(status)) Raise(err::kFileNotFound);
  if (!fs::is_directory(to.parent_path(), ec)) Raise(err::kPathNotFound);
  // symlink_status sees a link even when it dangles, so a planted link counts as an existing
  // target and is later replaced by the rename, not written through.
  if (fs::exists(fs::symlink_status(to, ec))) {
    if (!overwrite) Raise(err::kFileAlreadyExists);
    RefuseInUse(to);
  }
  // The whole source is read into memory before anything is written.
  const std::string contents = ReadFile(source);
  TidyOnce(to.parent_path());
  const std::string_view whole = contents;
  // Goes through disk_, so the file system's room applies, and is on disk before it is renamed
  // into place.
  const fs::path temporary = WriteTemporary(to, std::span(&whole, 1), TemporaryKind::Save, &disk_);
  // A copy of a read-only file is read-only, as the source's attributes go with it.
  fs::permissions(temporary, status.permissions(), ec);
  if (overwrite) {
    PutInPlace(temporary, to);
    return;
  }
  // Without overwrite, a target that appeared since the check above is still refused, and reported
  // as kFileAlreadyExists.
  if (!RenameNoReplace(temporary, to)) {
    const int error = errno;
    fs::remove(temporary, ec);
    Raise(error == EEXIST ? err::kFileAlreadyExists : err::kPermissionDenied);
  }
  SyncFolder(to.parent_path());
}

void FileSystem::MoveFile(std::string_view source, std::string_view target) {
  // A plain host rename: the target must not exist and only the source's owner is checked. A move
  // across host file systems fails as kPathFileAccessError.
  const fs::path from = HostPath(source), to = HostPath(target);
  std::error_code ec;
  if (!fs::exists(from, ec)) Raise(err::kFileNotFound);
  if (fs::exists(to, ec)) Raise(err::kFileAlreadyExists);
  RefuseInUse(from);
  fs::rename(from, to, ec);
  if (ec) Raise(err::kPathFileAccessError);
}

std::string FileSystem::ReadFile(std::string_view path) const {
  const int fd = ::open(HostPath(path).c_str(), O_RDONLY | O_CLOEXEC);
  // Any open failure, a missing folder or a denied read alike, raises kFileNotFound.
  if (fd < 0) Raise(err::kFileNotFound);
  // Read straight into a string of the file's size; a file that grows meanwhile is read to its end.
  struct stat info {};
  std::string contents;
  // The fstat size is only a first guess. Reading goes on until read returns 0, extra bytes come
  // through the 4096-byte buffer, and a shrunk file is cut back to what was read. Example: 10
  // bytes grown to 12 fill the 10 in place, then 2 are appended from more.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
    contents.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  char more[4096];
  while (true) {
    const bool inside = done < contents.size();
    const ssize_t n = ::read(fd, inside ? contents.data() + done : more,
                             inside ? contents.size() - done : sizeof more);
    // An interrupted read is retried. Any other error closes the descriptor and raises.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      Raise(err::kPathFileAccessError);
    }
    if (n == 0) break;
    if (!inside) contents.append(more, static_cast<std::size_t>(n));
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  contents.resize(done);
  return contents;
}

void FileSystem::WriteFile(std::string_view path, std::string_view contents) {
  WriteFile(path, std::span(&contents, 1));
}

void FileSystem::WriteFile(std::string_view path, std::span<const std::string_view> pieces) {
  const fs::path host = HostPathToWrite(path);
  std::error_code ec;
  // The folder must exist; writing never creates folders.
  if (!fs::is_directory(host.parent_path(), ec)) Raise(err::kPathNotFound);
  TidyOnce(host.parent_path());
  // symlink_status, so a dangling link at the name counts as existing.
  const bool exists = fs::exists(fs::symlink_status(host, ec));
  // With a batch open, a new file always joins it. An existing one joins only when the batch's
  // existing_ is Keep, and otherwise it is saved at once.
  if (batch_ && (batch_->existing_ == NewFilesBatch::Existing::Keep || !exists)) {
    batch_->Add(host, pieces);
    return;
  }
  // Only replacing an existing file checks for a live owner.
  if (exists) RefuseInUse(host);
  SaveFile(host, pieces, &disk_);
}

void FileSystem::TidyOnce(const fs::path& folder) {
  // Only the first call for a folder in this FileSystem's life removes leftovers; later calls
  // return here. folderRead_ is told because the removal lists the folder.
  if (!tidied_.insert(folder).second) return;
  if (folderRead_) folderRead_(folder);
  RemoveSaveLeftovers(folder);
}

std::uintmax_t FileSystem::FileLen(std::string_view path) const {
  std::error_code ec;
  // Links are followed. A folder or a missing path raises kFileNotFound.
  const auto size = fs::file_size(HostPath(path), ec);
  if (ec) Raise(err::kFileNotFound);
  return size;
}

automation::Date FileSystem::FileDateTime(std::string_view path) const {
  std::error_code ec;
  const auto time = fs::last_write_time(HostPath(path), ec);
  if (ec) Raise(err::kFileNotFound);
  const auto system = std::chrono::file_clock::to_sys(time);
  const double seconds = std::chrono::duration<double>(system.time_since_epoch()).count();
  // Seconds since the Unix epoch over 86400, plus 25569: second 0 gives 25569.0, and noon of that
  // day gives 25569.5.
  return automation::Date{seconds / 86400.0 + 25569.0};
}

std::vector<std::string> FileSystem::ListFiles(std::string_view folder,
                                               std::string_view pattern) const {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that cannot be read gives an empty list rather than an error.
  for (const auto& entry : ReadFolder(HostPath(folder), ec)) {
    const std::string name = entry.path().filename().string();
    // Office's owner files ("~$Quote.dot") are hidden, and hidden files are not listed.
    if (name.starts_with("~$")) continue;
    // Keeps regular files and links to them whose names match pattern case-insensitively. The sort
    // is bytewise, so upper case comes before lower.
    if (entry.is_regular_file(ec) && MatchesWildcard(pattern, name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> FileSystem::ListFolders(std::string_view folder) const {
  std::vector<std::string> names;
  std::error_code ec;
  // Unlike ListFiles, "~$" names are not skipped here.
  for (const auto& entry : ReadFolder(HostPath(folder), ec))
    if (entry.is_directory(ec)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void FileSystem::ChangeDirectory(std::string_view path) {
  if (!FolderExists(path)) Raise(err::kPathNotFound);
  std::string full(path);
  // A path without a drive is stored in its full Windows form, mapped back through WindowsPath.
  // One with a drive is stored as typed, "." parts and case included.
  if (DriveOf(full).empty()) full = WindowsPath(HostPath(path));
  currentDirectory_ = full;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // A backslash is added only when folder does not already end in either slash, and name loses its
  // leading ones: ("C:\a\", "\b") gives "C:\a\b", and an empty folder gives just "b".
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  std::string_view rest = name;
  while (!rest.empty() && (rest.front() == '\\' || rest.front() == '/')) rest.remove_prefix(1);
  return path + std::string(rest);
}

std::string FileNameOf(std::string_view path) {
  // Text after the last slash of either kind; a trailing separator gives "".
  const auto slash = path.find_last_of("\\/");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string FolderOf(std::string_view path) {
  // Text before the last separator, which is dropped: no separator gives "", and "\x" also gives
  // "".
  const auto slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

namespace {

bool IsDeviceName(std::string_view name) {
  // Only the part before the first dot counts, so "con.txt" and "Com1.log" are devices. COM and
  // LPT take any one digit from 0 to 9.
  const std::string_view stem = name.substr(0, name.find('.'));
  for (std::string_view device : {"CON", "PRN", "AUX", "NUL", "CLOCK$", "CONIN$", "CONOUT$"})
    if (automation::EqualsIgnoreCase(stem, device)) return true;
  if (stem.size() != 4 || stem[3] < '0' || stem[3] > '9') return false;
  return automation::EqualsIgnoreCase(stem.substr(0, 3), "COM") ||
         automation::EqualsIgnoreCase(stem.substr(0, 3), "LPT");
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  // Refuses the empty name and names made only of dots, such as "." and "..". This also keeps the
  // empty name from the back() call below.
  if (name.find_first_not_of('.') == std::string_view::npos) return false;
  if (name.back() == '.' || name.back() == ' ') return false;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // Control bytes and the reserved characters are refused. Bytes from 128 up pass, so UTF-8
    // names are accepted.
    if (u < 32 || u == 127 || c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' ||
        c == '"' || c == '<' || c == '>' || c == '|')
      return false;
  }
  return !IsDeviceName(name);
}

std::string JoinOutsideName(std::string_view folder, std::string_view name) {
  // Any name that could leave folder or name a device raises kBadFileNameOrNumber, so an outside
  // name lands directly inside folder.
  if (!IsPlainFileName(name)) Raise(err::kBadFileNameOrNumber);
  return JoinPath(folder, name);
}

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  // Iterative match with backtracking to the last "*".
  std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || std::tolower(static_cast<unsigned char>(pattern[p])) ==
                                  std::tolower(static_cast<unsigned char>(name[n])))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      // The last star swallows one more character and matching resumes just after it.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Only stars may remain in the pattern, as skipped above: "ab*" matches "ab", but "ab?" does
  // not.
  return p == pattern.size();
}

}  // namespace platform::system
