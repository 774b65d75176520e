/*
 * Runs Toolhaven's start-up on a machine and turns what its state records into an exit status.
 * RunToEnd starts the process with the argument text, runs validator::mldMain::Main inside
 * RunAtBoundary and reads the ToolhavenState afterwards. Run keeps only the outcome, while Program
 * also tells the reason on err.
 */
#include "apps/toolhaven/Toolhaven.h"

#include "platform/system/ExitStatus.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace toolhaven {
namespace {

// The run, and what its state says of it at the end.
validator::ToolhavenState RunToEnd(platform::system::Machine& machine, std::string argumentText) {
  platform::system::App app;
  app.exeName = std::string(validator::kExeName);
  app.title = std::string(validator::kExeName);
  auto process = machine.StartProcess(std::move(app), std::move(argumentText));
  process->RunAtBoundary([&] { validator::mldMain::Main(*process); });
  return process->State<validator::ToolhavenState>();
}

}  // namespace

validator::RunOutcome Run(platform::system::Machine& machine, std::string argumentText) {
  return RunToEnd(machine, std::move(argumentText)).outcome;
}

int ExitStatus(validator::RunOutcome outcome) {
  switch (outcome) {
    case validator::RunOutcome::Validated:
      return platform::system::kExitDone;
    case validator::RunOutcome::Failed:
      return platform::system::kExitNotDone;
    case validator::RunOutcome::Refused:
      break;
  }
  // Refused, and any value outside the three cases, maps to the refused status.
  return platform::system::kExitRefused;
}

int Program(platform::system::Machine& machine, std::string argumentText, std::ostream& err) {
  const auto state = RunToEnd(machine, std::move(argumentText));
  const int status = ExitStatus(state.outcome);
  // A refusal without a reason is a command that is neither validator's: the usage says enough.
  std::string reason = state.reason;
  // A failed run that left no reason is still given one, so the line told for exit status 1 says
  // why.
  if (status == platform::system::kExitNotDone && reason.empty())
    reason = "the run ended before the validation was done";
  return platform::system::TellRunEnd(err, "toolhaven", {status, reason}, kUsage);
}

}  // namespace toolhaven
