/*
 * Writes one line per conversion to "hisconv.log" in the "log" folder of the program's folder. The
 * line is written through the InputRecords line format and appended through the machine's files.
 */
#include "upgrade/ConversionLog.h"

#include "common/InputRecords.h"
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
  // The folder is made first, since an append to a file in a missing folder would fail. It is made
  // only when it does not exist.
  if (!files.FolderExists(LogFolder(process))) files.CreateFolder(LogFolder(process));
  // The versions are written as decimal text, so version 0 is written "0".
  const std::string oldVersion = std::to_string(line.oldVersion);
  const std::string newVersion = std::to_string(line.newVersion);
  // InputRecordLine puts a field in quotes when it needs them. A template path with a comma
  // therefore stays one field.
  platform::system::AppendLine(files, logFile,
                               common::InputRecordLine({line.dateTime, line.templatePath,
                                                        oldVersion, newVersion, line.backup}));
}

}  // namespace upgrade::modGeneral
