/*
 * Builds the add-in's macro names and runs the macros through Excel's Run, converting the argument
 * and result types for each wrapper. RunAddInMacro is the single path every wrapper takes, and
 * AddInWorkbookIsOpen tells a caller whether running them can work.
 */
#include "common/AddInMacros.h"

#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Application.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"

namespace common {

using platform::automation::Variant;

bool AddInWorkbookIsOpen(platform::excel::Application& excel) {
  // The flag starts false and is set only when the lookup completes, so a lookup that fails leaves
  // it false.
  bool open = false;
  platform::automation::PassOver(
      [&] { open = excel.Workbooks()->Item(kAddInWorkbookName) != nullptr; });
  return open;
}

std::string AddInMacroName(std::string_view macro) {
  return std::string(kAddInWorkbookName) + "!AddInCode." + std::string(macro);
}

Variant RunAddInMacro(platform::excel::Application& excel, std::string_view macro,
                      std::vector<Variant> arguments) {
  return excel.Run(AddInMacroName(macro), std::move(arguments));
}

std::string GetReferenceCell(platform::excel::Application& excel, const std::string& location) {
  return platform::automation::CStr(RunAddInMacro(excel, "GetReferenceCell", {Variant(location)}));
}

void ResetMWBStartedProperties(platform::excel::Application& excel) {
  // The macro's return value is not used.
  RunAddInMacro(excel, "ResetMWBStartedProperties");
}

void ResetInteractiveProperties(platform::excel::Application& excel, const std::string& path) {
  RunAddInMacro(excel, "ResetInteractiveProperties", {Variant(path)});
}

}  // namespace common
