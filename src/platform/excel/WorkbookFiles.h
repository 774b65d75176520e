// Where workbooks are read from and written to. The file formats are pluggable: a reader and
// writer of workbook files replaces the default through ExcelService::SetFiles.
//
// The default keeps each saved workbook in memory for the life of the Machine, under its host
// path, and writes a small placeholder file there so that the file system sees the file; a file
// it did not write itself cannot be opened (1004).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/excel/WorkbookModel.h"

namespace platform::system {
class Machine;
}

namespace platform::excel {

class WorkbookFiles {
 public:
  virtual ~WorkbookFiles() = default;
  // The workbook in the file at a Windows path; 1004 when the file is missing or not a workbook.
  virtual std::unique_ptr<WorkbookModel> Read(std::string_view path) = 0;
  // Writes the workbook to a Windows path, replacing the file; 1004 when the folder is missing.
  virtual void Write(const WorkbookModel& workbook, std::string_view path) = 0;
};

class MemoryWorkbookFiles : public WorkbookFiles {
 public:
  explicit MemoryWorkbookFiles(system::Machine& machine) : machine_(machine) {}
  std::unique_ptr<WorkbookModel> Read(std::string_view path) override;
  void Write(const WorkbookModel& workbook, std::string_view path) override;

 private:
  system::Machine& machine_;
  std::map<std::string, std::unique_ptr<WorkbookModel>> saved_;
};

// 1004 "... could not be found" for a path.
[[noreturn]] void RaiseFileNotFound(std::string_view path);

}  // namespace platform::excel
