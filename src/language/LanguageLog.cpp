#include "language/LanguageLog.h"

#include "common/InputRecords.h"
#include "language/GlossendState.h"
#include "platform/automation/AutomationError.h"
#include "platform/system/AppendLine.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"

namespace language::modGeneral {
namespace {

using platform::automation::AutomationError;

std::string LogFolder(platform::system::Process& process) {
  return platform::system::JoinPath(process.app().path, "log");
}

}  // namespace

std::string LogFilePath(platform::system::Process& process) {
  return platform::system::JoinPath(LogFolder(process), "hislng.log");
}

void WriteLogLine(platform::system::Process& process, std::string_view date,
                  std::string_view application, std::string_view fromLanguage,
                  std::string_view toLanguage, std::string_view templateName,
                  std::string_view control) {
  auto& files = process.machine().files();
  auto& state = process.State<GlossendState>();
  try {
    if (!files.FolderExists(LogFolder(process))) files.CreateFolder(LogFolder(process));
  } catch (const AutomationError&) {
    // The append below fails in its turn, and the line is lost as every unwritable line is.
  }
  if (date.empty()) state.Failed = true;
  const std::string line =
      common::InputRecordLine({date, application, fromLanguage, toLanguage, templateName, control});
  if (state.LogFile.empty()) return;  // no log chosen yet: nowhere the viewer would look
  try {
    platform::system::AppendLine(files, state.LogFile, line);
  } catch (const AutomationError&) {
    // Lost without a message.
  }
}

}  // namespace language::modGeneral
