// Excel on one Machine: the add-ins the user has (each loaded as a hidden add-in workbook into
// every Excel while installed), where workbooks are read and written, and the running Excels.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/excel/Macros.h"
#include "platform/excel/WorkbookFiles.h"

namespace platform::system {
class Machine;
}

namespace platform::excel {

class Application;

struct AddInDefinition {
  std::string fullName;  // the add-in file, a Windows path ("...\QarnBaseAddin.xla")
  std::string title;     // empty: the file name without its extension
  bool installed = true;
  // The add-in workbook's code, made each time an Excel loads the add-in.
  std::function<std::shared_ptr<WorkbookCode>()> code;
};

class ExcelService {
 public:
  explicit ExcelService(system::Machine& machine);
  ExcelService(const ExcelService&) = delete;
  ExcelService& operator=(const ExcelService&) = delete;

  system::Machine& machine() const { return machine_; }

  // Registers an add-in (replacing one of the same file name); an installed one is loaded into
  // the running Excels at once.
  void AddAddIn(AddInDefinition definition);
  std::vector<AddInDefinition>& addIns() { return addIns_; }

  WorkbookFiles& files() { return *files_; }
  void SetFiles(std::unique_ptr<WorkbookFiles> files) { files_ = std::move(files); }

  // Excels that have started and not quit, oldest first.
  std::vector<std::shared_ptr<Application>> Running() const;
  void Started(const std::shared_ptr<Application>& excel);

 private:
  system::Machine& machine_;
  std::vector<AddInDefinition> addIns_;
  std::unique_ptr<WorkbookFiles> files_;
  std::vector<std::weak_ptr<Application>> running_;
};

}  // namespace platform::excel
