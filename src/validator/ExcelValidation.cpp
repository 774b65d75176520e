// The Excel validator: a template's workbook Names and the ERP's field list brought into line.
//
// Stage A starts Excel, stage B opens the template (a failure is shown with its own message, and
// Excel is closed unsaved), stage C reads the field list (a failure closes the workbook unsaved and
// quits Excel, then asks text 105; a failure while closing there goes on to the start-up trap),
// stage D does the rest, passing over each failing step without a message, but for the save of a
// changed template: a save refused is shown with its own message and fails the run.
#include <memory>
#include <vector>

#include "common/ExcelNameKind.h"
#include "common/TextLoader.h"
#include "platform/automation/AutomationError.h"
#include "platform/excel/Application.h"
#include "platform/excel/Names.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"
#include "validator/FieldList.h"
#include "validator/OfficeApplication.h"
#include "validator/mldMain.h"

namespace validator::mldMain {

namespace automation = platform::automation;
namespace excel = platform::excel;
namespace forms = platform::forms;
using automation::AutomationError;
using automation::PassOver;

namespace {

constexpr std::string_view kExcelProgId = "Excel.application";

// Excel's reset follows the read at once; there is none after the deletion.
constexpr FieldListRoad kExcelRoad{.resetAfterRead = true};

// Opens the template itself (Editable): opened plainly, Excel makes a new workbook from a
// template, and saving that would leave the template as it was. Then Excel works unseen.
void OpenTemplate(excel::Application& excel, const std::string& folder, const std::string& file) {
  excel.Workbooks()->Open(folder + "\\" + file, /*editable=*/true);
  excel.ActiveWorkbook().Get();
  excel.SetVisible(false);
  excel.SetInteractive(false);
  excel.SetDisplayAlerts(false);
  excel.SetScreenUpdating(false);
}

// The unlisted Names, gathered before any goes: deleting while walking the live collection would
// step over the Name after each one deleted. The system's structure Names and Excel's own are
// never field markers and stay; a Name of one sheet is compared by its text with the sheet.
std::vector<std::shared_ptr<excel::DefinedName>> UnlistedNames(excel::Workbook& workbook,
                                                               const KnownSet& known) {
  std::vector<std::shared_ptr<excel::DefinedName>> all, unlisted;
  PassOver([&] { all = workbook.Names()->Items(); });
  for (const auto& name : all)
    PassOver([&] {
      if (!known.Contains(name->Name()) && !common::IsKeptExcelName(*name))
        unlisted.push_back(name);
    });
  return unlisted;
}

// Deletes the unlisted Names; true when there was one. An empty field list leaves the workbook as
// it is: the ERP answers one for a template name it does not know.
bool RemoveUnknownNames(excel::Workbook& workbook, const std::vector<FieldListEntry>& entries) {
  if (entries.empty()) return false;
  const auto unlisted = UnlistedNames(workbook, KnownSet(entries));
  for (const auto& name : unlisted) PassOver([&] { name->Delete(); });
  return !unlisted.empty();
}

void CloseUnsavedAndQuit(excel::Application& excel) {
  excel.ActiveWorkbook()->Close(false);
  excel.Quit();
}

}  // namespace

bool ValidateExcelTemplate(platform::system::Process& process, std::string& folder,
                           std::string& file, bool& RemoveMissingFromErp,
                           bool& RemoveUnknownFromTemplate) {
  const auto text = [&](long number) { return common::GetResourceString(process, number); };
  std::shared_ptr<excel::Application> excel;
  try {
    excel = CreateApplication<excel::Application>(process, kExcelProgId);
  } catch (const AutomationError&) {
    forms::MsgBox(process, text(kTextExcelDoesNotStart), forms::vbCritical | forms::vbOKOnly,
                  text(kTextTitle));
    return false;
  }
  try {
    OpenTemplate(*excel, folder, file);
  } catch (const AutomationError& error) {
    forms::MsgBox(process, error.description(), forms::vbCritical | forms::vbOKOnly);
    PassOver([&] { excel->ActiveWorkbook()->Close(false); });
    PassOver([&] { excel->Quit(); });
    return false;
  }
  std::vector<FieldListEntry> entries;
  try {
    entries = ReconcileFieldList(process, file, RemoveMissingFromErp, kExcelRoad,
                                 [&](const std::string& reference) {
                                   excel->ActiveWorkbook()->Names()->Item(reference);
                                   return true;
                                 });
  } catch (const AutomationError&) {
    // Unguarded: a failure while closing goes on to the start-up trap.
    CloseUnsavedAndQuit(*excel);
    forms::MsgBox(process, text(kTextFieldListUnread), forms::vbInformation | forms::vbYesNo,
                  text(kTextTitle));
    return false;
  }
  bool changed = false;
  PassOver([&] {
    changed =
        RemoveUnknownFromTemplate && RemoveUnknownNames(excel->ActiveWorkbook().Get(), entries);
  });
  bool saved = true;
  if (changed) {
    // A save refused (a read-only template) is not passed over: the run failed, and says why.
    try {
      excel->ActiveWorkbook()->Save();
    } catch (const AutomationError& error) {
      forms::MsgBox(process, error.description(), forms::vbCritical | forms::vbOKOnly);
      saved = false;
    }
  }
  PassOver([&] { excel->ActiveWorkbook()->Close(false); });
  PassOver([&] { excel->Quit(); });
  return saved;
}

}  // namespace validator::mldMain
