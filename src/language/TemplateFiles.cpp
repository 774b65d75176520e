/*
 * Two checks on a template path, each telling the user in a message box titled with Glossend's
 * title before it answers: whether the file exists and whether it is read-only. The existence
 * check treats an automation error from the file system as "no file". The read-only check lets a
 * failing attribute read raise to its caller, so it is called only after the existence check has
 * passed.
 */
#include "language/TemplateFiles.h"

#include "common/TextLoader.h"
#include "language/GlossendTexts.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Text.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/FileAttributes.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"

namespace language::modGeneral {
namespace {

namespace forms = platform::forms;

constexpr long kTextFileMissing = 139;
constexpr long kTextFileReadOnly = 141;

// An OK-only message box titled with Glossend's title text.
void Tell(platform::system::Process& process, const std::string& prompt) {
  forms::MsgBox(process, prompt, forms::vbOKOnly, common::GetResourceString(process, kTextTitle));
}

}  // namespace

bool TemplateFileExists(platform::system::Process& process, std::string_view path) {
  bool exists = false;
  try {
    exists = process.machine().files().FileExists(path);
  } catch (const platform::automation::AutomationError&) {
    exists = false;  // a drive the machine has not holds no file
  }
  if (exists) return true;
  // Text 139, with each "%s" replaced by the full path.
  Tell(process, platform::automation::Replace(common::GetResourceString(process, kTextFileMissing),
                                              "%s", path));
  return false;
}

bool TemplateFileReadOnly(platform::system::Process& process, std::string_view path) {
  const int attributes = platform::system::GetAttr(process.machine().files(), path);
  // Only the read-only bit is tested; every other attribute is ignored.
  if ((attributes & platform::system::vbReadOnly) == 0) return false;
  // Text 141 is shown as it is, without the path.
  Tell(process, common::GetResourceString(process, kTextFileReadOnly));
  return true;
}

}  // namespace language::modGeneral
