// Workbooks as files: Excel's Workbooks.Open, Workbooks.Add(Template), Save and SaveAs read and
// write SpreadsheetML packages through this, whatever the file's extension (a .xls or .xlt of
// ours holds the same format as a .xlsx). A path ending in .xlt, .xltx or .xltm is written as a
// template.
//
// Errors are Excel's 1004: a missing file "... could not be found", a file that is not a workbook
// or is damaged "Excel cannot open the file ..." with the reason, a file that cannot be written
// "Cannot access ...", except on a full disk, which is 61 "Disk full" as in Word. A failed save
// leaves the old file whole.
#pragma once

#include <memory>
#include <string_view>

#include "platform/excel/WorkbookFiles.h"

namespace platform::system {
class Machine;
}

namespace platform::ooxml::excel {

class PackageWorkbookFiles : public platform::excel::WorkbookFiles {
 public:
  explicit PackageWorkbookFiles(system::Machine& machine) : machine_(machine) {}
  std::unique_ptr<platform::excel::WorkbookModel> Read(std::string_view path) override;
  void Write(const platform::excel::WorkbookModel& workbook, std::string_view path) override;

 private:
  system::Machine& machine_;
};

// Makes the machine's Excel read and write workbook files (installing Excel first if needed).
void InstallWorkbookFiles(system::Machine& machine);

}  // namespace platform::ooxml::excel
