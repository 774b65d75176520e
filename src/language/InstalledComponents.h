// Which part of an application the installation put on this machine: the template designer or the
// end-user part. The language switch renames the Word templates only for a designer, and leaves an
// application with neither part alone.
//
// The installation records each part as a registry value under "Software\Qarn\Kelvane"; only the
// exact text "1" means installed. (Excel's designer value also carries other settings: "0", "2"
// and "3" are not "installed" here.)
#pragma once

#include <string_view>

#include "common/RegistryValues.h"

namespace platform::system {
class Process;
}

namespace language::modGeneral {

inline constexpr std::string_view kWordDesignerValue = "MS WORD TOOLS TEMPLATE DESIGNER";
inline constexpr std::string_view kWordEndUserValue = "MS WORD TOOLS END USER";
inline constexpr std::string_view kExcelDesignerValue = common::kInstallationValue;
inline constexpr std::string_view kExcelEndUserValue = "MS EXCEL TOOLS END USER";

// Sets the designer flag or the end-user flag of "WD" (Word) or "XL" (Excel), the designer first:
// at most one is set.
void DetermineInstalledComponents(platform::system::Process& process, std::string_view application);

}  // namespace language::modGeneral
