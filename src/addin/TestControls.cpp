// The design bar's test, filter and publish controls, and their twins in the system's Tools
// submenu: the test entries follow the template's usage properties, filter and publish the
// workbook's Names. When the properties cannot be read (a template from before they existed), or
// the caller asks for it, they are refreshed from the ERP's template header first.
#include "addin/BarRules.h"
#include "addin/Captions.h"
#include "addin/Contact.h"
#include "addin/General.h"
#include "addin/TemplateUsage.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/ObjectVariable.h"
#include "platform/excel/Names.h"
#include "platform/excel/Workbook.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/DocumentProperties.h"

namespace addin {

namespace automation = platform::automation;
using WorkbookVariable = automation::ObjectVariable<platform::excel::Workbook>;

namespace {

// A test entry: the design bar's button decides; its Tools twin changes only together with it.
void FollowProperty(platform::system::Process& process, long toolsIndex,
                    const WorkbookVariable& workbook, std::string_view property, long caption) {
  const bool wanted =
      automation::CBool(workbook->CustomDocumentProperties()->Item(property)->Value());
  const ButtonRef button = PrestowButton(process, kDesignToolbar, caption);
  if (button->Enabled() == wanted) return;
  button->SetEnabled(wanted);
  ToolsSubmenuEntry(process, toolsIndex, caption)->SetEnabled(wanted);
}

// Sets every control from the workbook; the first failure ends it and reaches the caller.
void UpdateTestControls(platform::system::Process& process, long toolsIndex,
                        const WorkbookVariable& workbook) {
  FollowProperty(process, toolsIndex, workbook, kUseFromExcel, prestow::kTestInExcel);
  FollowProperty(process, toolsIndex, workbook, kUseFromQarn, prestow::kTestInErp);
  const bool hasNames = workbook->Names()->Count() != 0;
  PrestowControl(process, kDesignToolbar, prestow::kFilterButton)->SetEnabled(hasNames);
  PrestowControl(process, kDesignToolbar, prestow::kPublishButton)->SetEnabled(hasNames);
  ToolsSubmenuEntry(process, toolsIndex, prestow::kFilterToolsEntry)->SetEnabled(hasNames);
  ToolsSubmenuEntry(process, toolsIndex, prestow::kPublishEntry)->SetEnabled(hasNames);
}

// The usage options read from the ERP into the workbook's properties; false when the ERP gave none
// (it has said why). The workbook's file name is the template's name.
bool RefreshTemplateUsage(platform::system::Process& process, const WorkbookVariable& workbook) {
  bool linkToSendToMenu = false;
  bool useFromClient = false;
  if (!ReadTemplateUsage(process, workbook->Name(), linkToSendToMenu, useFromClient)) return false;
  WriteTemplateUsageProperties(workbook, linkToSendToMenu, useFromClient);
  return true;
}

}  // namespace

// The ERP is asked at most twice: once when the caller asks, once after an update that failed.
// A failure after that refresh, and any failure of a refresh itself, reaches the caller.
Contact::Variant Contact::HandleTestControls(const ExcelRef& myExcel, const WorkbookRef& myWorkbook,
                                             bool myRetrieveFromQarn) {
  SetExcelApp(myExcel);
  std::int32_t fileIndex = 0, insertIndex = 0, toolsIndex = 0;
  GetMainMenuIndexes(process(), fileIndex, insertIndex, toolsIndex);
  const WorkbookVariable workbook = myWorkbook;
  if (myRetrieveFromQarn && !RefreshTemplateUsage(process(), workbook)) return Variant();
  try {
    UpdateTestControls(process(), toolsIndex, workbook);
    return Variant();
  } catch (const automation::AutomationError&) {
  }
  if (RefreshTemplateUsage(process(), workbook))
    UpdateTestControls(process(), toolsIndex, workbook);
  return Variant();
}

}  // namespace addin
