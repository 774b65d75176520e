// The Excel menu library at work, on the desktop the roads before left: an Excel starts with the
// add-in, which creates Knobwork's class; its new-entry menus, the design-time menus of the
// designed Excel template, the template published through Knobwork (the administrator records its
// folder first, and agrees to the write-back disclaimer), a new workbook from the published
// template chosen by the demo's user and filled by the add-in's retrieve, a test of the template in
// Excel and the way back to it, two record rows marked for deletion through the delete toggle, and
// the toggle following the user's selection over a marked row and an unmarked one. Design-time and
// runtime mode come from the add-in's handlers of Excel's events alone. Each step prints the menus,
// bars, properties, Names or states it left.
#pragma once

#include <string>

namespace desktop {
class Desktop;
}

namespace demo {

// excelPath: the designed Excel template (a Windows path).
void WalkExcelMenuRoad(desktop::Desktop& desktop, const std::string& excelPath);

}  // namespace demo
