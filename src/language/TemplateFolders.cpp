/*
 * Fills the folder fields of the process's GlossendState. The program folder is always set. For
 * "WD", Word's startup and user-templates folders are set as reported by an invisible Word started
 * for the purpose. The Word folders are cleared before Word is asked and again on any failure, so
 * they end up either both set or both empty. For "XL" the Word folders keep whatever they held.
 */
#include "language/TemplateFolders.h"

#include <memory>
#include <string>

#include "language/GlossendState.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/system/Machine.h"
#include "platform/word/Application.h"
#include "platform/word/WordConstants.h"
#include "platform/word/WordHost.h"

namespace language::modGeneral {
namespace {

namespace word = platform::word;

std::string WithBackslash(std::string folder) {
  // A backslash is added only when missing, so "C:\Templates" and "C:\Templates\" both give
  // "C:\Templates\".
  if (!folder.ends_with('\\')) folder += '\\';
  return folder;
}

void ReadWordFolders(platform::system::Process& process, GlossendState& state) {
  state.WordStartupFolder.clear();
  state.WordUserTemplatesFolder.clear();
  std::shared_ptr<word::Application> wordApp;
  try {
    wordApp = std::dynamic_pointer_cast<word::Application>(
        process.machine().classes().CreateObject(word::WordHost::kProgId));
    // A created object that is not a Word application leaves both folders empty, and there is
    // nothing to quit.
    if (!wordApp) return;
    wordApp->SetVisible(false);
    // Both paths are read before either is stored, so a failure on the second leaves neither set.
    const std::string startup = wordApp->Options()->DefaultFilePath(word::wdStartupPath);
    const std::string userTemplates =
        wordApp->Options()->DefaultFilePath(word::wdUserTemplatesPath);
    state.WordStartupFolder = WithBackslash(startup);
    state.WordUserTemplatesFolder = WithBackslash(userTemplates);
  } catch (const platform::automation::AutomationError&) {
    state.WordStartupFolder.clear();
    state.WordUserTemplatesFolder.clear();
  }
  // Quit is tried whenever a Word was made, even after a failed read, so no invisible Word is left
  // running.
  if (!wordApp) return;
  try {
    wordApp->Quit();
  } catch (const platform::automation::AutomationError&) {
    // A Word that cannot be quit any more has gone already.
  }
}

}  // namespace

void DetermineTemplateFolders(platform::system::Process& process, std::string_view application) {
  auto& state = process.State<GlossendState>();
  // Any other application string leaves the Word folders untouched.
  if (application == "WD") ReadWordFolders(process, state);
  state.ProgramFolder = WithBackslash(process.app().path);
}

}  // namespace language::modGeneral
