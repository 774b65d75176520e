#include "upgrade/ConversionLog.h"

#include "platform/system/AppendLine.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace upgrade::modGeneral {
namespace {

std::string LogFolder(platform::system::Process& process) {
  return platform::system::JoinPath(process.app().path, "log");
}

}  // namespace

std::string LogFilePath(platform::system::Process& process) {
  return platform::system::JoinPath(LogFolder(process), "hisconv.log");
}

void AppendConversionLogLine(platform::system::Process& process, const std::string& logFile,
                             const ConversionLogLine& line) {
  auto& files = process.machine().files();
  if (!files.FolderExists(LogFolder(process))) files.CreateFolder(LogFolder(process));
  std::string text(line.dateTime);
  (text += ',') += line.templatePath;
  (text += ',') += std::to_string(line.oldVersion);
  (text += ',') += std::to_string(line.newVersion);
  (text += ',') += line.backup;
  platform::system::AppendLine(files, logFile, text);
}

}  // namespace upgrade::modGeneral
