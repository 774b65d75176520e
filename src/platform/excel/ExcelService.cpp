#include "platform/excel/ExcelService.h"

#include "platform/automation/Collection.h"
#include "platform/excel/Application.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"

namespace platform::excel {

ExcelService::ExcelService(system::Machine& machine)
    : machine_(machine), files_(std::make_unique<MemoryWorkbookFiles>(machine)) {}

void ExcelService::AddAddIn(AddInDefinition definition) {
  const std::string name = system::FileNameOf(definition.fullName);
  std::erase_if(addIns_, [&](const AddInDefinition& d) {
    return automation::EqualsIgnoreCase(system::FileNameOf(d.fullName), name);
  });
  addIns_.push_back(definition);
  if (definition.installed)
    for (const auto& excel : Running()) excel->LoadAddIn(definition.fullName);
}

std::vector<std::shared_ptr<Application>> ExcelService::Running() const {
  std::vector<std::shared_ptr<Application>> running;
  for (const auto& weak : running_)
    if (auto excel = weak.lock(); excel && !excel->HasQuit()) running.push_back(excel);
  return running;
}

void ExcelService::Started(const std::shared_ptr<Application>& excel) {
  std::erase_if(running_, [](const auto& weak) { return weak.expired(); });
  running_.push_back(excel);
}

}  // namespace platform::excel
