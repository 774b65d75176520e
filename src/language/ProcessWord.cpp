/*
 * Renames the captions of one Word template in a Word started for the purpose. The template's name
 * picks its step list, the template is opened, the steps run on Word's command bars, and Word
 * quits saving changes. A name that matches neither template gives an empty list, so nothing is
 * opened, but Word is still started and quit. Every failure goes through LogRenameFailure, whose
 * line depends on what strLogControl holds at that moment.
 */
#include "language/ProcessWord.h"

#include <memory>
#include <span>
#include <string>

#include "language/GlossendState.h"
#include "language/GlossendTexts.h"
#include "language/RenamingInstance.h"
#include "platform/automation/AutomationError.h"
#include "platform/system/Machine.h"
#include "platform/word/Application.h"
#include "platform/word/Documents.h"
#include "platform/word/WordConstants.h"
#include "platform/word/WordHost.h"

namespace language::modProcessWord {
namespace {

using platform::automation::AutomationError;
namespace word = platform::word;

std::span<const RenameStep> StepsOf(std::string_view templateName) {
  if (templateName == kNewTemplate) return kNewTemplateSteps;
  if (templateName == kBaseTemplate) return kBaseTemplateSteps;
  // Any other name gets no steps, which keeps the template closed.
  return {};
}

// Opens the template; false, after a failure line naming it, when Word cannot.
bool OpenTemplate(platform::system::Process& process, word::Application& wordApp,
                  std::string_view folder, std::string_view templateName) {
  auto& state = process.State<GlossendState>();
  // "|" makes LogRenameFailure write nothing until a caption is set.
  state.strLogControl = "|";
  try {
    wordApp.Documents()->Open(std::string(folder) + std::string(templateName));
    return true;
  } catch (const AutomationError&) {
    // The failure line uses the template's own name as its caption. strLogControl then goes back
    // to "|", so failures that set no caption stay unlogged.
    state.strLogControl = std::string(templateName);
    LogRenameFailure(process, templateName);
    state.strLogControl = "|";
    return false;
  }
}

}  // namespace

void ProcessWordTemplate(platform::system::Process& process, std::string_view folder,
                         std::string_view templateName, std::string_view fromCode,
                         std::string_view toCode) {
  auto wordApp = StartRenamingInstance<word::Application>(
      process, word::WordHost::kProgId, kTextWordIntegration, templateName,
      [](word::Application& app) {
        app.SetWindowState(word::wdWindowStateMinimize);
        app.SetVisible(true);
      },
      [](word::Application& app) { app.Quit(word::wdDoNotSaveChanges); });
  if (!wordApp) return;
  const auto steps = StepsOf(templateName);
  // Steps run only when the name has a list and the template opened. The short-circuit also skips
  // the open for an unknown name.
  if (!steps.empty() && OpenTemplate(process, *wordApp, folder, templateName)) {
    auto bars = wordApp->CommandBars();
    // The scope's last field is true, so Word's bar controls take the TO caption as their tooltip
    // too.
    RunRenameSteps(process, {*bars, fromCode, toCode, templateName, true}, steps);
  }
  try {
    // Saving on quit writes the renamed captions into the opened template. A failure here is
    // logged under whatever strLogControl holds by then, and nothing is written when that is "|".
    wordApp->Quit(word::wdSaveChanges);
  } catch (const AutomationError&) {
    LogRenameFailure(process, templateName);
  }
}

}  // namespace language::modProcessWord
