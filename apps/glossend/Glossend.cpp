#include "apps/glossend/Glossend.h"

#include "platform/system/Machine.h"

namespace glossend {

std::shared_ptr<platform::system::Process> Start(platform::system::Machine& machine) {
  platform::system::App app;
  app.exeName = std::string(kExeName);
  app.title = std::string(kExeName);
  return machine.StartProcess(std::move(app));
}

}  // namespace glossend
