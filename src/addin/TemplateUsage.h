// The template's usage options: whether it is used from Excel and whether it is linked to the
// send-to menu of the ERP's sessions. The ERP's template header holds them; the template workbook
// carries a copy as its Boolean document properties "UseFromExcel" and "UseFromQarn", which the
// design bar's test entries follow (HandleTestControls).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform::excel {
class Workbook;
}
namespace platform::system {
class Process;
}

namespace addin {

inline constexpr std::string_view kUseFromExcel = "UseFromExcel";
inline constexpr std::string_view kUseFromQarn = "UseFromQarn";

// Reads the options of the Excel template of that name from the ERP's template header, through the
// user session the process already holds (it is not opened here). True when they were read; the
// two outputs are written only then. A message of the ERP is shown as it stands (false). An error
// is shown, a bridge error's description under Knobwork's text 501 and any other under 351 (the
// new-workbook dialog's title); without a user session the registration fails as such an error.
bool ReadTemplateUsage(platform::system::Process& process, const std::string& templateName,
                       bool& linkToSendToMenu, bool& useFromClient);

// Writes "UseFromExcel" from useFromExcel, then "UseFromQarn" from useFromQarn: a property the
// workbook lacks is added as a Boolean not linked to content, one it has gets the value. Each step
// on its own; nothing is reported.
void WriteTemplateUsageProperties(const std::shared_ptr<platform::excel::Workbook>& workbook,
                                  bool useFromQarn, bool useFromExcel);

}  // namespace addin
