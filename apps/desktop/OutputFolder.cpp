#include "apps/desktop/OutputFolder.h"

#include <fstream>
#include <system_error>

namespace desktop {

namespace fs = std::filesystem;

std::string PrepareOutputFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return "cannot make the folder " + folder.string() + ": " + error.message();
  if (!fs::is_directory(folder, error)) return folder.string() + " is not a folder";
  const fs::path probe = folder / ".kelvane-write-test";
  {
    std::ofstream file(probe, std::ios::binary | std::ios::trunc);
    if (!file || !(file << "x") || !file.flush())
      return "cannot write into the folder " + folder.string();
  }
  fs::remove(probe, error);
  return {};
}

}  // namespace desktop
