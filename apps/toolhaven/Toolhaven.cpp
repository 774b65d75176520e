#include "apps/toolhaven/Toolhaven.h"

#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace toolhaven {

validator::RunOutcome Run(platform::system::Machine& machine, std::string argumentText) {
  platform::system::App app;
  app.exeName = std::string(validator::kExeName);
  app.title = std::string(validator::kExeName);
  auto process = machine.StartProcess(std::move(app), std::move(argumentText));
  process->RunAtBoundary([&] { validator::mldMain::Main(*process); });
  return process->State<validator::ToolhavenState>().outcome;
}

int ExitStatus(validator::RunOutcome outcome) {
  switch (outcome) {
    case validator::RunOutcome::Validated:
      return 0;
    case validator::RunOutcome::Failed:
      return 1;
    case validator::RunOutcome::Refused:
      break;
  }
  return 2;
}

}  // namespace toolhaven
