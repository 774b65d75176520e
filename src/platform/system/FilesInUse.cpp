#include "platform/system/FilesInUse.h"

#include <signal.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform::system {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "~$";

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string OwnerFileName(std::string_view fileName, OwnerFileStyle style) {
  std::string name(fileName);
  if (style == OwnerFileStyle::Word) {
    const auto dot = name.rfind('.');
    const std::size_t stem = dot == std::string::npos ? name.size() : dot;
    name.erase(0, stem >= 8 ? 2 : stem == 7 ? 1 : 0);
  }
  return std::string(kPrefix) + name;
}

// The owner file holds "<user>\n<pid> <token>\n" (office/OwnerFile.cpp).
long OwnerProcessOf(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(file, ec))) return 0;
  const std::string text = Contents(file);
  const auto line = text.find('\n');
  if (line == std::string::npos) return 0;
  long pid = 0;
  const char* begin = text.data() + line + 1;
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), pid);
  return error == std::errc() && pid > 0 ? pid : 0;
}

bool HeldByLiveOwner(const fs::path& file) {
  std::error_code ec;
  const auto status = fs::symlink_status(file, ec);
  if (ec || status.type() == fs::file_type::not_found) return false;
  if (status.type() != fs::file_type::regular) return true;
  const long pid = OwnerProcessOf(file);
  if (pid == 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

fs::path LiveOwnerOf(const fs::path& file) {
  const std::string name = file.filename().string();
  if (name.empty() || name.starts_with(kPrefix)) return {};
  for (OwnerFileStyle style : {OwnerFileStyle::Word, OwnerFileStyle::Excel}) {
    const fs::path owner = file.parent_path() / OwnerFileName(name, style);
    if (HeldByLiveOwner(owner)) return owner;
  }
  return {};
}

}  // namespace platform::system
