// Rewendle's process-wide state: what the upgrade window keeps from its load for the whole run.
// (The help file is App.HelpFile.)
#pragma once

#include <string>

namespace platform::system {
class Process;
}

namespace upgrade {

struct RewendleState {
  explicit RewendleState(platform::system::Process&) {}

  // The conversion log, for its writer and its viewer.
  std::string LogFile;
};

}  // namespace upgrade
