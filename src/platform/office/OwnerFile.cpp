#include "platform/office/OwnerFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <random>

#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"

namespace platform::office {
namespace fs = std::filesystem;

namespace {

constexpr int kTakeAttempts = 3;

// The user's name as an owner file holds it: its first bytes, ending at a whole character, so
// that the file stays one that readers take for an owner file (system::kOwnerFileMost) whatever
// the name; the process and token after it take at most 33 bytes.
constexpr std::size_t kUserNameMost = 256;
static_assert(kUserNameMost + 33 <= system::kOwnerFileMost);

std::string OwnerUserName(const std::string& name) {
  if (name.size() <= kUserNameMost) return name;
  std::size_t end = kUserNameMost;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return name.substr(0, end);
}

// "<user>\n<pid> <token>\n": the user for whoever asks who has the document, the process to tell
// a live owner from a stale file, the token to tell this owner from one that took it over.
std::string Identity(const system::Machine& machine) {
  std::random_device random;
  return OwnerUserName(machine.userName()) + "\n" + std::to_string(::getpid()) + " " +
         std::to_string((std::uint64_t{random()} << 32) | random()) + "\n";
}

// A document being saved may be a new file: its folder is not read to find its name.
fs::path OwnerPath(system::Machine& machine, std::string_view path, OwnerFileStyle style,
                   bool saving = false) {
  const fs::path host =
      saving ? machine.files().HostPathToWrite(path) : machine.files().HostPath(path);
  return host.parent_path() / OwnerFileName(host.filename().string(), style);
}

}  // namespace

OwnerFile::OwnerFile(std::string hostPath, std::string identity)
    : hostPath_(std::move(hostPath)), identity_(std::move(identity)) {}

OwnerFile::~OwnerFile() {
  // Only our own file: another editor may have taken over a file it found stale.
  if (!hostPath_.empty() && system::OwnerFileText(hostPath_) == identity_)
    ::unlink(hostPath_.c_str());
}

std::unique_ptr<OwnerFile> OwnerFile::Take(system::Machine& machine, std::string_view path,
                                           OwnerFileStyle style) {
  return TakeAt(machine, OwnerPath(machine, path, style));
}

std::unique_ptr<OwnerFile> OwnerFile::TakeAt(system::Machine& machine, const fs::path& owner) {
  const std::string identity = Identity(machine);
  for (int attempt = 0; attempt < kTakeAttempts; ++attempt) {
    const int fd =
        ::open(owner.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
      const bool written =
          ::write(fd, identity.data(), identity.size()) == static_cast<ssize_t>(identity.size());
      ::close(fd);
      if (written) return std::make_unique<OwnerFile>(owner.string(), identity);
      ::unlink(owner.c_str());
      break;
    }
    if (errno != EEXIST) break;
    if (system::HeldByLiveOwner(owner)) return nullptr;
    ::unlink(owner.c_str());  // stale: its process is gone
  }
  // No owner file can be made here: the document opens without one, as Office opens it.
  return std::make_unique<OwnerFile>(std::string(), std::string());
}

bool OwnerFile::TakeForSave(system::Machine& machine, std::unique_ptr<OwnerFile>& owner,
                            std::string_view path, OwnerFileStyle style) {
  const fs::path ownerPath = OwnerPath(machine, path, style, true);
  if (owner && !owner->hostPath_.empty() && fs::path(owner->hostPath_) == ownerPath) return true;
  auto taken = TakeAt(machine, ownerPath);
  if (!taken) return false;
  owner = std::move(taken);
  return true;
}

}  // namespace platform::office
