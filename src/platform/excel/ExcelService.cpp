/*
 * Holds Excel's state for one machine, shared by the applications it starts. Started records each
 * Application weakly, and Running returns those still alive and not quit; AddAddIn uses Running to
 * load an installed add-in into each of them at once. commandBars builds the bar set on its first
 * call from the machine's state store, falling back to the built-in bars. It then writes the set
 * back to the store on each change while the service lives.
 */
#include "platform/excel/ExcelService.h"

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/excel/Application.h"
#include "platform/excel/BuiltInBars.h"
#include "platform/ooxml/CommandBarsXml.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"

namespace platform::excel {
namespace {

// The user's bars in the machine's state store.
constexpr std::string_view kCommandBarsDocument = "Excel command bars";

std::vector<office::CommandBarRecord> KeptBars(system::StateStore& store) {
  const std::optional<std::string> kept = store.Read(kCommandBarsDocument);
  if (!kept) return BuiltInBars();
  try {
    return ooxml::CommandBarsFromXml(*kept, kCommandBarsDocument);
  } catch (const automation::AutomationError&) {
    return BuiltInBars();  // as Excel does with a damaged toolbar file: start afresh
  }
}

}  // namespace

ExcelService::ExcelService(system::Machine& machine)
    : machine_(machine), files_(std::make_unique<MemoryWorkbookFiles>(machine)) {}

ExcelService::~ExcelService() {
  // Objects that outlive the service (a library's kept bar) no longer write the machine's state.
  if (commandBars_) commandBars_->OnChange(nullptr);
}

void ExcelService::AttachCode(std::string fullName,
                              std::function<std::shared_ptr<WorkbookCode>()> code) {
  // Names match case-insensitively, so attaching again under any casing replaces the earlier
  // factory.
  std::erase_if(codes_, [&](const auto& attached) {
    return automation::EqualsIgnoreCase(attached.first, fullName);
  });
  codes_.emplace_back(std::move(fullName), std::move(code));
}

std::shared_ptr<WorkbookCode> ExcelService::CodeFor(std::string_view fullName) const {
  for (const auto& [name, code] : codes_)
    if (code && automation::EqualsIgnoreCase(name, fullName)) return code();
  return nullptr;
}

void ExcelService::AddAddIn(AddInDefinition definition) {
  const std::string name = system::FileNameOf(definition.fullName);
  // Add-ins are matched by file name alone, so a definition from another folder with the same file
  // name replaces the earlier one.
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
  // Dead entries are pruned here, so the list does not grow with applications already gone.
  std::erase_if(running_, [](const auto& weak) { return weak.expired(); });
  running_.push_back(excel);
}

void ExcelService::Quitted() {
  // Hooks may add hooks; index rather than iterate.
  for (std::size_t i = 0; i < quitHooks_.size(); ++i) quitHooks_[i]();
}

const std::shared_ptr<office::CommandBarSet>& ExcelService::commandBars() {
  if (!commandBars_) {
    system::StateStore& store = machine_.stateStore();
    commandBars_ = std::make_shared<office::CommandBarSet>(KeptBars(store));
    std::weak_ptr<office::CommandBarSet> weak = commandBars_;
    // The handler holds the set only weakly, so the set does not keep itself alive through its own
    // handler; the store is held by reference.
    commandBars_->OnChange([weak, &store] {
      if (const auto set = weak.lock())
        store.Write(kCommandBarsDocument, ooxml::CommandBarsToXml(set->Records()));
    });
  }
  return commandBars_;
}

void ExcelService::RemoveTemporaryBars(long application) {
  if (commandBars_) commandBars_->RemoveTemporary(application);
}

}  // namespace platform::excel
