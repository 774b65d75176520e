#include "common/AddInMacros.h"

#include "platform/automation/Conversions.h"
#include "platform/excel/Application.h"

namespace common {

using platform::automation::Variant;

std::string AddInMacroName(std::string_view macro) {
  return "QarnBaseAddin.xla!AddInCode." + std::string(macro);
}

Variant RunAddInMacro(platform::excel::Application& excel, std::string_view macro,
                      std::vector<Variant> arguments) {
  return excel.Run(AddInMacroName(macro), std::move(arguments));
}

std::string GetReferenceCell(platform::excel::Application& excel, const std::string& location) {
  return platform::automation::CStr(RunAddInMacro(excel, "GetReferenceCell", {Variant(location)}));
}

void ResetMWBStartedProperties(platform::excel::Application& excel) {
  RunAddInMacro(excel, "ResetMWBStartedProperties");
}

void ResetInteractiveProperties(platform::excel::Application& excel, const std::string& path) {
  RunAddInMacro(excel, "ResetInteractiveProperties", {Variant(path)});
}

}  // namespace common
