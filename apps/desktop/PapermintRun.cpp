/*
 * Runs Papermint and keeps the documents it leaves open, then turns the outcome into a run end.
 * The output folder is made and tried first. While Papermint runs, every timer pump lets
 * NewDocuments save the finished Word documents a group at a time, and an optional progress view
 * watches the windows of Papermint and the workbook server. Afterwards the rest are saved,
 * everything is put on disk, and the saved paths and the documents given up are returned.
 */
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
#include "platform/forms/Timer.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"

namespace desktop {

namespace forms = platform::forms;

namespace {

// Papermint's window and the workbook server's, as far as their processes run.
std::vector<std::shared_ptr<forms::Form>> ProgressWindows(platform::system::Machine& machine) {
  std::vector<std::shared_ptr<forms::Form>> windows;
  // A window is looked up only while its process runs, so the list holds zero, one or two entries.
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
  // A folder that cannot be made or written into ends the run here, with no documents and an empty
  // ending.
  if (!outcome.folderError.empty()) return outcome;
  NewDocuments documents(machine, machine.files().WindowsPath(folder),
                         NewDocuments::AsFinished{run.keptTogether});
  {
    auto& pumps = machine.Service<forms::TimerQueue>();
    const auto keeping = pumps.AddPumpObserver([&] { documents.KeepFinished(); });
    // Stop's destructor removes the observer when the block ends, even when papermint::Run throws,
    // so no later pump calls KeepFinished.
    struct Stop {
      forms::TimerQueue& pumps;
      std::uint64_t observer;
      ~Stop() { pumps.RemovePumpObserver(observer); }
    } stop{pumps, keeping};
    std::optional<ProgressView> view;
    if (run.progress)
      view.emplace(machine, *run.progress, run.terminal, [&] { return ProgressWindows(machine); });
    outcome.ending = papermint::Run(machine, run.argumentText);
  }
  // SaveAll runs only after the observer and the progress view are gone.
  documents.SaveAll();
  auto kept = documents.Keep();
  outcome.saved = std::move(kept.saved);
  outcome.notKept = std::move(kept.notKept);
  return outcome;
}

platform::system::RunEnd EndOf(const PapermintOutcome& outcome) {
  namespace system = platform::system;
  if (!outcome.folderError.empty()) return system::NotDone(outcome.folderError);
  const papermint::Ending& ending = outcome.ending;
  // A refusal is the whole end; otherwise every reason found is joined with "; ", so nothing made
  // plus two documents lost for one reason gives two parts.
  if (!ending.refused.empty()) return system::Refused(ending.refused);
  std::vector<std::string> reasons;
  if (!ending.nothingMade.empty()) reasons.push_back("nothing was made: " + ending.nothingMade);
  if (!ending.notDone.empty()) reasons.push_back(ending.notDone);
  // An unfinished request is told only when no other reason came from the ending.
  if (reasons.empty() && !ending.requestDone)
    reasons.push_back("the run ended before the request was carried out");
  for (auto& told : TellNotKept(outcome.notKept)) reasons.push_back(std::move(told));
  if (reasons.empty()) return {};
  std::string reason = reasons.front();
  for (std::size_t i = 1; i < reasons.size(); ++i) reason += "; " + reasons[i];
  return system::NotDone(std::move(reason));
}

}  // namespace desktop
