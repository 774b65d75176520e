/*
 * Starts Papermint's process with the argument text and runs its whole start-up inside one
 * RunAtBoundary. Afterwards it reads the PapermintState that start-up left behind and copies it
 * into the Ending.
 */
#include "apps/papermint/Papermint.h"

#include "generator/GeneratorStorage.h"
#include "platform/system/Machine.h"

namespace papermint {

Ending Run(platform::system::Machine& machine, std::string argumentText) {
  platform::system::App app;
  app.exeName = std::string(kExeName);
  app.title = std::string(kExeName);
  auto process = machine.StartProcess(std::move(app), std::move(argumentText));
  process->RunAtBoundary([&] { generator::ApplicationSpecificStorage::Main(*process); });
  const auto& state = process->State<generator::PapermintState>();
  // Read after the boundary, so the state is the one the start-up finished with.
  return Ending{process->ended(), state.requestDone, state.refused, state.nothingMade,
                state.notDone};
}

}  // namespace papermint
