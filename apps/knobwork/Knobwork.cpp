#include "apps/knobwork/Knobwork.h"

#include <string>

#include "addin/Contact.h"
#include "platform/system/LibraryInstall.h"
#include "platform/system/Machine.h"

namespace knobwork {

namespace automation = platform::automation;

std::shared_ptr<platform::system::Process> KnobworkProcess(platform::system::Machine& machine) {
  if (auto running = machine.RunningProcess(kExeName)) return running;
  platform::system::App app;
  app.exeName = std::string(kExeName);
  app.title = std::string(kExeName);
  return machine.StartProcess(std::move(app));
}

void Install(platform::system::Machine& machine) {
  platform::system::InstallLibrary(
      machine, kLibraryFile,
      {addin::kContactProgId, addin::kContactClassId,
       [&machine](const automation::ClassRegistration&) {
         return automation::ObjectRef(std::make_shared<addin::Contact>(KnobworkProcess(machine)));
       }});
}

void Uninstall(platform::system::Machine& machine) {
  platform::system::UninstallLibrary(machine, addin::kContactProgId);
}

bool CanUnloadNow(platform::system::Machine& machine) {
  return platform::system::CanUnloadLibrary(machine, kLibraryFile);
}

}  // namespace knobwork
