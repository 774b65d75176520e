// Excel on one Machine: the add-ins the user has (each loaded as a hidden add-in workbook into
// every Excel while installed), where workbooks are read and written, the running Excels, and the
// user's command bars.
//
// Every Excel of the machine works on the user's one set of command bars. It is read from the
// machine's state when first used (Excel's built-in bars when the user has none yet, or when what
// was kept cannot be read) and saved back whole at every change, so the next Excel, and the next
// program on the same home, find it. Temporary bars and controls are never saved; they go when
// the Excel that added them quits.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/excel/Macros.h"
#include "platform/excel/WorkbookFiles.h"
#include "platform/office/CommandBarSet.h"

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
  // What the add-in workbook does when an Excel opens it (its own bars, ...); may be empty.
  std::function<void(Application& excel)> opened;
  // What it does as that Excel closes it (its Auto_Close), whether or not events are on; may be
  // empty.
  std::function<void(Application& excel)> closing;
};

class ExcelService {
 public:
  explicit ExcelService(system::Machine& machine);
  ~ExcelService();
  ExcelService(const ExcelService&) = delete;
  ExcelService& operator=(const ExcelService&) = delete;

  system::Machine& machine() const { return machine_; }

  // Registers an add-in (replacing one of the same file name); an installed one is loaded into
  // the running Excels at once.
  void AddAddIn(AddInDefinition definition);
  std::vector<AddInDefinition>& addIns() { return addIns_; }

  // Code attached to a workbook file by its full name (a Windows path, letter case ignored),
  // made anew each time an Excel opens that file, so that Run finds its macros. Attaching again
  // replaces it.
  void AttachCode(std::string fullName, std::function<std::shared_ptr<WorkbookCode>()> code);
  // The code for a workbook file; null when none is attached.
  std::shared_ptr<WorkbookCode> CodeFor(std::string_view fullName) const;

  WorkbookFiles& files() { return *files_; }
  void SetFiles(std::unique_ptr<WorkbookFiles> files) { files_ = std::move(files); }

  // Excels that have started and not quit, oldest first.
  std::vector<std::shared_ptr<Application>> Running() const;
  void Started(const std::shared_ptr<Application>& excel);
  // Runs after each Excel has quit, once it is no longer among the running Excels (a library
  // loaded into Excel goes when the last one quits).
  void OnQuit(std::function<void()> hook) { quitHooks_.push_back(std::move(hook)); }
  void Quitted();

  // The user's command bars (see above).
  const std::shared_ptr<office::CommandBarSet>& commandBars();
  // An Excel quits: its temporary bars and controls go.
  void RemoveTemporaryBars(long application);

 private:
  system::Machine& machine_;
  std::vector<AddInDefinition> addIns_;
  std::vector<std::pair<std::string, std::function<std::shared_ptr<WorkbookCode>()>>> codes_;
  std::unique_ptr<WorkbookFiles> files_;
  std::vector<std::weak_ptr<Application>> running_;
  std::vector<std::function<void()>> quitHooks_;
  std::shared_ptr<office::CommandBarSet> commandBars_;
};

}  // namespace platform::excel
