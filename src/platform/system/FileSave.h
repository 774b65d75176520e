// Saving a file so that no reader, no second writer and no crash ever sees anything but the old or
// the new complete file.
//
// SaveFile writes the contents to a fresh temporary file in the target's folder (created
// exclusively, so it can be neither another save's file nor a link planted at that name), puts it
// on disk, renames it over the target and puts the folder's entry on disk. Two saves of one file at
// once each complete; the later rename wins. A link at the target is replaced, never followed.
//
// A process killed mid-save leaves its temporary file behind. Such leftovers (ours only, by their
// name) older than a minute are removed by the file system's first save into that folder in a run
// (FileSystem::WriteFile) and when a Machine starts; younger ones may belong to a save still
// running. A batch of new files (NewFilesBatch) names its temporary files apart: they wait for the
// batch's commit, and only a day-old one is taken for a leftover.
#pragma once

#include <chrono>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace platform::system {

class DiskSpace;

// Raises 76 when the folder is missing, 61 when the disk is full, 75 when the data cannot be
// written otherwise, 70 when the target cannot be replaced. The data goes through `disk` when
// given (the file system's room), else straight to the host's disk.
void SaveFile(const std::filesystem::path& target, std::string_view contents,
              DiskSpace* disk = nullptr);
// The same with the contents in pieces, written one after the other: a file made of parts held
// apart (a package's deflated parts) is never gathered into one block first.
void SaveFile(const std::filesystem::path& target, std::span<const std::string_view> pieces,
              DiskSpace* disk = nullptr);

enum class TemporaryKind { Save, Batch };
// Writes the contents (its pieces one after the other) whole to a fresh temporary file in the
// target's folder and returns its path.
// A save's is on disk at once and keeps the mode of the file it replaces; a batch's is put on disk
// by the batch. Raises 70 when no file can be made there, 61 when the disk is full, 75 when the
// data cannot be written otherwise; nothing is left behind then.
std::filesystem::path WriteTemporary(const std::filesystem::path& target,
                                     std::span<const std::string_view> pieces, TemporaryKind kind,
                                     DiskSpace* disk = nullptr);
// Renames a save's temporary file over its target and puts the folder's entry on disk; when the
// rename is refused the temporary file is removed and 70 raised.
void PutInPlace(const std::filesystem::path& temporary, const std::filesystem::path& target);
// Renames without replacing: false with errno EEXIST when the target is there. A file system that
// cannot rename so gets a hard link and the temporary name removed, which refuses a target just
// the same.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
// Puts a folder's entries on disk: a rename into it is durable only then. False when it cannot.
bool SyncFolder(const std::filesystem::path& folder);

// Whether a file name is one of our save's (or batch's) temporary files.
bool IsSaveLeftover(std::string_view fileName);
// Removes our temporary files in the folder last written before `now - age` (a batch's: a day).
void RemoveSaveLeftovers(const std::filesystem::path& folder,
                         std::chrono::seconds age = std::chrono::minutes(1));

}  // namespace platform::system
