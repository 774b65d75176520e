// The Excel base template, made as any workbook is made: through Excel on the machine, saved as a
// file by the installed workbook file format. It carries the two workbook properties that say
// where records are chosen, so that a template made from it can be designed at once. Beside it
// stand the two workbooks the language switch uses.
#include <memory>

#include "ProgramFolder.h"
#include "platform/automation/Variant.h"
#include "platform/excel/Application.h"
#include "platform/excel/Install.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/office/DocumentProperties.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"

namespace program {

void WriteExcelTemplates(platform::system::Machine& machine, const std::string& programFolder) {
  using platform::automation::Variant;
  platform::ooxml::excel::InstallWorkbookFiles(machine);
  auto excel = std::dynamic_pointer_cast<platform::excel::Application>(
      machine.classes().CreateObject(platform::excel::kExcelProgId));
  auto base = excel->Workbooks()->Add();
  auto properties = base->CustomDocumentProperties();
  properties->Add("UseFromExcel", false, platform::office::msoPropertyTypeBoolean, Variant(false));
  properties->Add("UseFromQarn", false, platform::office::msoPropertyTypeBoolean, Variant(false));
  base->SaveAs(platform::system::JoinPath(programFolder, "Qarn Related Excel Template - Base.xlt"));
  base->Close(false);
  // The workbook whose presence tells the language switch that Excel's bars are the system's, and
  // the one whose macro ends the Excel that switched them (its code lies outside the system).
  for (const char* name : {"Qarn Base.xls", "Qarn Base Quit.xls"}) {
    auto workbook = excel->Workbooks()->Add();
    workbook->SaveAs(platform::system::JoinPath(programFolder, name));
    workbook->Close(false);
  }
  excel->Quit();
}

}  // namespace program
