// Files in use. On Windows a file that a program holds open cannot be moved, deleted or
// overwritten by another: the file system answers 70 (permission denied). Word and Excel hold the
// document or workbook they edit; on this platform what they hold is marked by the owner file they
// keep beside it (office/OwnerFile.h): a file is in use while an owner file of Word's or Excel's
// naming beside it belongs to a live process. An owner file whose process is gone holds nothing.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform::system {

enum class OwnerFileStyle { Word, Excel };

// "~$" and the file name; Word drops the first character of a name of seven characters before
// its extension, the first two of a longer one.
std::string OwnerFileName(std::string_view fileName, OwnerFileStyle style);

// Whether the owner file at a host path is held: a regular file whose process still runs.
// Anything else at that name that is not an owner's to remove (a link, a folder) counts as held.
bool HeldByLiveOwner(const std::filesystem::path& ownerFile);

// An owner file holds "<user>\n<pid> <token>\n" (office/OwnerFile.h): a few dozen bytes, a few
// hundred with the longest user name. A file at an owner file's name that holds more than this is
// no owner file but a stale or foreign one, and is read as one that names no process.
inline constexpr std::size_t kOwnerFileMost = 512;

// What the owner file at a host path holds, read by its first kOwnerFileMost bytes and never
// further, so that a file of any size costs no more to look at: empty when it holds more, or is
// no file that can be read (a link, a folder, missing).
std::string OwnerFileText(const std::filesystem::path& ownerFile);

// The process named in the owner file at a host path; 0 when it names none (or is no owner file).
long OwnerProcessOf(const std::filesystem::path& ownerFile);

// The owner file (host path) that holds the file at a host path in use; empty when none does.
std::filesystem::path LiveOwnerOf(const std::filesystem::path& file);

}  // namespace platform::system
