#include "generator/DeleteTemplateFile.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Text.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"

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

bool MayBeWritten(fs::perms permissions) {
  return (permissions & fs::perms::owner_write) != fs::perms::none;
}

}  // namespace

bool DeleteTemplateFile(platform::system::Machine& machine, std::string_view path) {
  if (path.empty()) return false;
  fs::path file;
  try {
    file = machine.files().HostPath(path);
  } catch (const platform::automation::AutomationError&) {
    return false;
  }
  std::error_code error;
  const fs::file_status status = fs::symlink_status(file, error);
  if (error || !fs::is_regular_file(status) || !HasTemplateExtension(file) ||
      !MayBeWritten(status.permissions()))
    return false;
  return fs::remove(file, error) && !error;
}

}  // namespace generator
