// The workbooks that Knobwork makes from templates, and the properties by which a workbook says
// where it came from.
#include <memory>
#include <string>

#include "addin/ErrorsIgnored.h"
#include "addin/General.h"
#include "addin/KnobworkState.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Application.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/office/DocumentProperties.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace addin {

namespace automation = platform::automation;
namespace office = platform::office;
using automation::Variant;
using platform::system::Process;

namespace {

// Added as Office adds it: a text not linked to content, failing when the name is there already.
void AddTextProperty(platform::excel::Workbook& workbook, std::string_view name,
                     const std::string& value) {
  workbook.CustomDocumentProperties()->Add(name, false, office::msoPropertyTypeString,
                                           Variant(value));
}

}  // namespace

Variant WorkbookProperty(platform::excel::Workbook& workbook, std::string_view name) {
  return workbook.CustomDocumentProperties()->Item(name)->Value();
}

Variant ActiveWorkbookProperty(Process& process, std::string_view name) {
  return WorkbookProperty(*process.State<KnobworkState>().ExcelApp->ActiveWorkbook(), name);
}

bool ActiveWorkbookFlag(Process& process, std::string_view name) {
  return TrueWhenFailing([&] {
    const Variant value = ActiveWorkbookProperty(process, name);
    if (value.IsNull()) return false;
    if (value.IsString()) return true;
    return automation::CBool(value);
  });
}

void CreateWorkbookFromTemplate(Process& process, const std::string& file,
                                const std::string& folder, bool test) {
  auto& excel = *process.State<KnobworkState>().ExcelApp;
  const std::string path = folder + "\\" + file;
  const std::shared_ptr<platform::excel::Workbook> workbook = excel.Workbooks()->Add(Variant(path));
  AddTextProperty(*workbook, "Template", file);
  AddTextProperty(*workbook, "QueryString", "");
  if (test) {
    excel.Workbooks()->Open(path, true);
    AddTextProperty(*workbook, "TestFromTemplate", path);
    workbook->Activate();
  } else {
    AddTextProperty(*workbook, "Generated",
                    automation::FormatDatePicture(process.machine().clock().Now(), "MM-dd-yyyy"));
  }
}

}  // namespace addin
