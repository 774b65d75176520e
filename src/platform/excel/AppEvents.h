// The events of Excel's Application that an add-in subscribes to (an object it holds WithEvents on
// the Application). Excel raises them on its own thread, right after the change each reports:
//  - WorkbookOpen: a workbook opened from its file (after it became the active one);
//  - WorkbookActivate, WorkbookDeactivate: the active workbook changed, the one left first; a
//    workbook made with Workbooks.Add or opened is activated, and so is the one that becomes active
//    when the active workbook closes;
//  - WorkbookBeforeClose: a workbook is about to close, still open and readable; when it is the
//    active one, its WorkbookDeactivate follows (it is no longer active then, but still readable);
//  - SheetSelectionChange: cells were selected on a sheet (Range.Select, or Range.Activate outside
//    the selection);
//  - WindowActivate: Excel's window came to the front with a workbook active, the active workbook
//    being the one reported: the Excel was shown (Visible set True while it was hidden), the
//    user went back to it from another window (Application.BringToFront), or the desktop brought
//    it forward as the Excel in front of it quit or was hidden. Activating a workbook inside Excel
//    raises WorkbookActivate instead.
// Add-in workbooks raise none of these. Nothing is raised while the Application's EnableEvents is
// false. A handler that fails is passed over: the change stands, and the next subscriber is told.
#pragma once

#include <memory>

namespace platform::excel {

class Range;
class Workbook;
class Worksheet;

class AppEvents {
 public:
  virtual ~AppEvents() = default;
  virtual void WorkbookOpen(const std::shared_ptr<Workbook>&) {}
  virtual void WorkbookActivate(const std::shared_ptr<Workbook>&) {}
  virtual void WorkbookDeactivate(const std::shared_ptr<Workbook>&) {}
  virtual void WorkbookBeforeClose(const std::shared_ptr<Workbook>&) {}
  virtual void SheetSelectionChange(const std::shared_ptr<Worksheet>&,
                                    const std::shared_ptr<Range>&) {}
  virtual void WindowActivate(const std::shared_ptr<Workbook>&) {}
};

}  // namespace platform::excel
