#include "generator/DeleteTemplateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Text.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"
#include "platform/system/OpenFolder.h"

namespace generator {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 6> kTemplateExtensions = {".dot", ".dotx", ".dotm",
                                                                 ".xlt", ".xltx", ".xltm"};

bool HasTemplateExtension(const fs::path& file) {
  const std::string extension = file.extension().string();
  for (std::string_view known : kTemplateExtensions)
    if (platform::automation::EqualsIgnoreCase(extension, known)) return true;
  return false;
}

// Where an open folder really is, every link resolved: what was opened, not what its path names
// by now.
fs::path RealPath(const platform::system::OpenFolder& folder) {
  std::error_code error;
  const fs::path real = fs::read_symlink("/proc/self/fd/" + std::to_string(folder.get()), error);
  return error ? fs::path() : real;
}

bool IsInside(const fs::path& path, const fs::path& folder) {
  const auto [end, at] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return end == folder.end();
}

}  // namespace

bool DeleteTemplateFile(platform::system::Machine& machine, std::string_view path) {
  if (path.empty()) return false;
  fs::path file, temp;
  try {
    file = machine.files().HostPath(path);
    temp = machine.files().HostPath(machine.GetTempPathA());
  } catch (const platform::automation::AutomationError&) {
    return false;
  }
  std::error_code error;
  temp = fs::canonical(temp, error);
  if (error || !file.has_filename() || !HasTemplateExtension(file)) return false;
  // The file is judged and deleted through the folder that was opened, so that no link put in its
  // path meanwhile can lead the deletion elsewhere.
  const platform::system::OpenFolder folder(file.parent_path());
  if (folder.get() < 0 || !IsInside(RealPath(folder), temp)) return false;
  const std::string name = file.filename().string();
  struct stat info {};
  if (::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) == 0)
    return false;
  return ::unlinkat(folder.get(), name.c_str(), 0) == 0;
}

}  // namespace generator
