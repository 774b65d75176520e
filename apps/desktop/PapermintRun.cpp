#include "apps/desktop/PapermintRun.h"

#include <memory>
#include <optional>

#include "apps/cellbarrow/Cellbarrow.h"
#include "apps/desktop/KeepDocuments.h"
#include "apps/desktop/OutputFolder.h"
#include "apps/desktop/ProgressView.h"
#include "apps/papermint/Papermint.h"
#include "exchange/DocumentCreationPi.h"
#include "generator/DocumentCreationPi.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"

namespace desktop {

namespace forms = platform::forms;

namespace {

// Papermint's window and the workbook server's, as far as their processes run.
std::vector<std::shared_ptr<forms::Form>> ProgressWindows(platform::system::Machine& machine) {
  std::vector<std::shared_ptr<forms::Form>> windows;
  if (auto generator = machine.RunningProcess(papermint::kExeName))
    windows.push_back(forms::FindDefaultInstance<generator::DocumentCreationPi>(*generator));
  if (auto server = machine.RunningProcess(cellbarrow::kExeName))
    windows.push_back(forms::FindDefaultInstance<exchange::DocumentCreationPi>(*server));
  return windows;
}

}  // namespace

PapermintOutcome RunPapermint(platform::system::Machine& machine, const PapermintRun& run) {
  PapermintOutcome outcome;
  const auto folder = std::filesystem::absolute(run.outFolder);
  outcome.folderError = PrepareOutputFolder(folder);
  if (!outcome.folderError.empty()) return outcome;
  {
    std::optional<ProgressView> view;
    if (run.progress)
      view.emplace(machine, *run.progress, run.terminal, [&] { return ProgressWindows(machine); });
    outcome.nothingMade = papermint::Run(machine, run.argumentText).nothingMade;
  }
  auto kept = KeepNewDocuments(machine, machine.files().WindowsPath(folder));
  outcome.saved = std::move(kept.saved);
  outcome.notKept = std::move(kept.notKept);
  return outcome;
}

}  // namespace desktop
