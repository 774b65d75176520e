/*
 * Keeps workbooks in memory and gives them a presence on the machine's file system. Write puts a
 * placeholder text file at the path and stores a clone of the model keyed by the file's host path;
 * Read needs both the file and a stored model under that key and hands back a clone, so the caller
 * and the store never share a model.
 */
#include "platform/excel/WorkbookFiles.h"

#include "platform/automation/AutomationError.h"
#include "platform/system/Machine.h"

namespace platform::excel {
namespace {

constexpr std::string_view kPlaceholder = "Workbook kept in memory by this machine's Excel.\n";

}  // namespace

void RaiseFileNotFound(std::string_view path) {
  automation::Raise(kExcelError, "Excel",
                    "'" + std::string(path) +
                        "' could not be found. Check the spelling of the file name, and verify "
                        "that the file location is correct.");
}

std::unique_ptr<WorkbookModel> MemoryWorkbookFiles::Read(std::string_view path) {
  if (!machine_.files().FileExists(path)) RaiseFileNotFound(path);
  // Keyed by host path, the same key Write uses, so only files this object wrote can be read.
  const auto found = saved_.find(machine_.files().HostPath(path).string());
  if (found == saved_.end())
    automation::Raise(kExcelError, "Excel",
                      "Excel cannot open the file '" + std::string(path) +
                          "' because the file format or file extension is not valid.");
  return found->second->Clone();
}

void MemoryWorkbookFiles::Write(const WorkbookModel& workbook, std::string_view path) {
  try {
    // The placeholder is written first; if that fails the raised error becomes 1004 "Cannot
    // access" and nothing is stored.
    machine_.files().WriteFile(path, kPlaceholder);
  } catch (const automation::AutomationError&) {
    automation::Raise(kExcelError, "Excel", "Cannot access '" + std::string(path) + "'.");
  }
  // A second write to the same file replaces the model stored before.
  saved_[machine_.files().HostPath(path).string()] = workbook.Clone();
}

}  // namespace platform::excel
