/*
 * Drives one renaming in Excel. An Excel started for the purpose has its command bars renamed,
 * then the quit workbook is opened and its macro run. The bars object lives only inside the inner
 * block, so it is released before the closing phase begins. During the closing phase strLogControl
 * holds text 140, so each failure there writes a line under that text for the workbook.
 */
#include "language/ProcessExcel.h"

#include <memory>
#include <string>

#include "common/TextLoader.h"
#include "language/GlossendState.h"
#include "language/GlossendTexts.h"
#include "language/RenamingInstance.h"
#include "platform/automation/AutomationError.h"
#include "platform/excel/Application.h"
#include "platform/excel/Constants.h"
#include "platform/excel/Install.h"
#include "platform/excel/Workbooks.h"
#include "platform/system/Machine.h"

namespace language::modProcessExcel {
namespace {

using platform::automation::AutomationError;
namespace excel = platform::excel;

// The caption of the closing phase's failure lines, set into strLogControl before the workbook is
// opened.
constexpr long kTextClosingPhase = 140;

// One statement of the closing phase: a failure is logged under text 140.
template <typename Body>
void Closing(platform::system::Process& process, std::string_view workbookName, Body body) {
  try {
    body();
  } catch (const AutomationError&) {
    LogRenameFailure(process, workbookName);
  }
}

}  // namespace

void ProcessExcel(platform::system::Process& process, std::string_view programFolder,
                  std::string_view workbookName, bool designer, std::string_view fromCode,
                  std::string_view toCode) {
  auto excelApp = StartRenamingInstance<excel::Application>(
      process, excel::kExcelProgId, kTextExcelIntegration, workbookName,
      [](excel::Application& app) {
        app.SetWindowState(excel::xlMinimized);
        app.SetVisible(true);
      },
      [](excel::Application& app) { app.Quit(); });
  // A start failure has already been logged by StartRenamingInstance, so nothing more is done.
  if (!excelApp) return;
  {
    auto bars = excelApp->CommandBars();
    // Excel's bar controls get no tooltip, unlike Word's.
    const RenameScope scope{*bars, fromCode, toCode, workbookName, false};
    RunRenameSteps(process, scope, kEndUserSteps);
    // The designer steps run after the end-user steps, on the same bars and scope.
    if (designer) RunRenameSteps(process, scope, kDesignerSteps);
  }
  process.State<GlossendState>().strLogControl =
      common::GetResourceString(process, kTextClosingPhase);
  Closing(process, workbookName, [&] {
    excelApp->Workbooks()->Open(std::string(programFolder) + std::string(kQuitWorkbook));
  });
  Closing(process, workbookName, [&] { excelApp->Run(kQuitMacro); });
  // This only drops the reference to the instance; the macro run above is what ends Excel.
  excelApp = nullptr;
}

}  // namespace language::modProcessExcel
