#include "apps/papermint/Papermint.h"

#include "generator/GeneratorStorage.h"
#include "platform/system/Machine.h"

namespace papermint {

std::string ArgumentText(int argc, const char* const* argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i];
  }
  return text;
}

bool Run(platform::system::Machine& machine, std::string argumentText) {
  platform::system::App app;
  app.exeName = std::string(kExeName);
  app.title = std::string(kExeName);
  auto process = machine.StartProcess(std::move(app), std::move(argumentText));
  process->RunAtBoundary([&] { generator::ApplicationSpecificStorage::Main(*process); });
  return process->ended();
}

}  // namespace papermint
