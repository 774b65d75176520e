// The validator on the demo's two designed templates, as something outside the system starts it:
// each template first gets a marker nobody mapped (a form field in the Word template, a Name in the
// Excel template) and the ERP a field-list entry whose marker the template lacks; then the
// toolhaven command line runs with both flags set, in the demo's process on the demo's desktop,
// and what left the template and the ERP's field list is printed with the exit status.
#pragma once

#include <string>

namespace desktop {
class Desktop;
}

namespace demo {

// wordPath, excelPath: the designed templates (Windows paths).
void WalkValidatorRoad(desktop::Desktop& desktop, const std::string& wordPath,
                       const std::string& excelPath);

}  // namespace demo
