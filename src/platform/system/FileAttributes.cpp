/*
 * Maps the runtime's attribute bits onto host file status: a folder gives vbDirectory, and a
 * missing owner-write bit gives vbReadOnly. SetAttr toggles only that one bit.
 */
#include "platform/system/FileAttributes.h"

#include <filesystem>

#include "platform/automation/AutomationError.h"
#include "platform/system/FileSystem.h"

namespace platform::system {
namespace fs = std::filesystem;
namespace err = automation::err;

int GetAttr(const FileSystem& files, std::string_view path) {
  std::error_code ec;
  // A failed status call counts as nothing there, so an unreadable path also raises kFileNotFound.
  const fs::file_status status = fs::status(files.HostPath(path), ec);
  if (ec || !fs::exists(status)) automation::Raise(err::kFileNotFound);
  int attributes = fs::is_directory(status) ? vbDirectory : vbNormal;
  if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) attributes |= vbReadOnly;
  return attributes;
}

void SetAttr(FileSystem& files, std::string_view path, int attributes) {
  const fs::path host = files.HostPath(path);
  std::error_code ec;
  if (!fs::exists(host, ec)) automation::Raise(err::kFileNotFound);
  // Group and other write bits are left alone. Example: 17 (vbReadOnly|vbDirectory) removes owner
  // write, while 0 or 16 adds it back.
  const auto change = (attributes & vbReadOnly) ? fs::perm_options::remove : fs::perm_options::add;
  fs::permissions(host, fs::perms::owner_write, change, ec);
  if (ec) automation::Raise(err::kPathFileAccessError);
}

}  // namespace platform::system
