#include "apps/knobwork/Knobwork.h"

#include <string>

#include "addin/Contact.h"
#include "platform/excel/ExcelService.h"
#include "platform/system/LibraryInstall.h"
#include "platform/system/Machine.h"

namespace knobwork {

namespace automation = platform::automation;

namespace {

// Excel unloads the library as it quits: with the machine's last Excel the process ends, its
// state and hidden form going with it, without running any more of its code. Until then it lives
// on, also when its last dialog unloads: Contacts are no client objects of it, and its state must
// outlast the dialogs that a member shows.
void EndWithLastExcel(platform::system::Machine& machine,
                      const std::shared_ptr<platform::system::Process>& process) {
  process->AddLifetimeHold([] { return true; });
  auto& excels = machine.Service<platform::excel::ExcelService>();
  excels.OnQuit([&excels, weak = std::weak_ptr(process)] {
    const auto running = weak.lock();
    if (!running || running->ended() || !excels.Running().empty()) return;
    running->RunAtBoundary([&] { running->End(); });
  });
}

}  // namespace

std::shared_ptr<platform::system::Process> KnobworkProcess(platform::system::Machine& machine) {
  if (auto running = machine.RunningProcess(kExeName)) return running;
  platform::system::App app;
  app.exeName = std::string(kExeName);
  app.title = std::string(kExeName);
  auto process = machine.StartProcess(std::move(app));
  EndWithLastExcel(machine, process);
  return process;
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
