#include "upgrade/ConversionLog.h"

#include "platform/system/FileSystem.h"
#include "platform/system/Process.h"

namespace upgrade::modGeneral {

std::string LogFilePath(platform::system::Process& process) {
  return platform::system::JoinPath(process.app().path, "log\\hisconv.log");
}

}  // namespace upgrade::modGeneral
