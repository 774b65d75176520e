/*
 * Decides whether a file is in use by looking for an owner file beside it whose named process
 * still runs. LiveOwnerOf builds the Word-style and Excel-style owner names with OwnerFileName and
 * asks HeldByLiveOwner of each. HeldByLiveOwner inspects the entry without following links and
 * gets the process id through OwnerProcessOf, which never reads more than a bounded head of the
 * file.
 */
#include "platform/system/FilesInUse.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>

namespace platform::system {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "~$";

// Up to `most` bytes of the open file from its start; fewer where it ends sooner or a read fails.
std::string ReadHead(int fd, std::size_t most) {
  std::string head(most, '\0');
  std::size_t got = 0;
  while (got < most) {
    const ssize_t n = ::read(fd, head.data() + got, most - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  head.resize(got);
  return head;
}

}  // namespace

std::string OwnerFileName(std::string_view fileName, OwnerFileStyle style) {
  std::string name(fileName);
  if (style == OwnerFileStyle::Word) {
    const auto dot = name.rfind('.');
    const std::size_t stem = dot == std::string::npos ? name.size() : dot;
    // Example: "Report1.docx" has a seven-character stem and becomes "~$eport1.docx";
    // "Quarterly.docx" loses two characters and becomes "~$arterly.docx"; "memo.docx" stays whole
    // as "~$memo.docx".
    name.erase(0, stem >= 8 ? 2 : stem == 7 ? 1 : 0);
  }
  return std::string(kPrefix) + name;
}

std::string OwnerFileText(const fs::path& file) {
  // Never through a link, and never waiting on a pipe planted at the name.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  // One byte past the limit is asked for, so a file of exactly kOwnerFileMost bytes passes, while
  // any longer one is caught and read as empty.
  std::string text = ReadHead(fd, kOwnerFileMost + 1);
  ::close(fd);
  if (text.size() > kOwnerFileMost) return {};
  return text;
}

long OwnerProcessOf(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(file, ec))) return 0;
  const std::string text = OwnerFileText(file);
  // The id is the number that opens the second line, and from_chars stops at the blank before the
  // token, so "me\n4321 abc\n" gives 4321; no newline, no digits or a number of 0 or below give 0.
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
  // Signal 0 only probes for the process; EPERM means it exists under another user, so it still
  // counts as live.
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
