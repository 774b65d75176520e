// The macros of the system's Excel add-in workbook "QarnBaseAddin.xla" (module AddInCode) that the
// deliverables run by name through Excel's Run, waiting for each to return. The workbook itself is
// outside the system; a run that Excel cannot carry out (the add-in not loaded, the macro missing)
// reaches the caller as Excel's error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/Variant.h"

namespace platform::excel {
class Application;
}

namespace common {

// The add-in workbook's name, as Excel lists it among its open workbooks.
inline constexpr std::string_view kAddInWorkbookName = "QarnBaseAddin.xla";

// Whether the add-in workbook is open in Excel: its macros can be run.
bool AddInWorkbookIsOpen(platform::excel::Application& excel);

// "QarnBaseAddin.xla!AddInCode." followed by the macro's name.
std::string AddInMacroName(std::string_view macro);

platform::automation::Variant RunAddInMacro(
    platform::excel::Application& excel, std::string_view macro,
    std::vector<platform::automation::Variant> arguments = {});

// The reference ("Sheet1!$C$5") of the cell the designer picks, starting from the location the
// calling box holds (a sheet name, "!" and an absolute address, or empty).
std::string GetReferenceCell(platform::excel::Application& excel, const std::string& location);
// Run as a dialog started from Excel closes (possibly several times for one closing).
void ResetMWBStartedProperties(platform::excel::Application& excel);
// Run by the new-template dialog with the path of the template just created, or "".
void ResetInteractiveProperties(platform::excel::Application& excel, const std::string& path);

}  // namespace common
