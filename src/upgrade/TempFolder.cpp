#include "upgrade/TempFolder.h"

#include "platform/system/Machine.h"

namespace upgrade::modGeneral {
namespace {

constexpr std::size_t kBufferLength = 256;

}  // namespace

std::string GetTempFolder(platform::system::Machine& machine) {
  std::string folder = machine.GetTempPathA();
  // What does not fit the buffer is not copied into it: its length says how large a buffer
  // would have to be, and the buffer holds nothing usable.
  if (folder.size() >= kBufferLength) return {};
  return folder;
}

}  // namespace upgrade::modGeneral
