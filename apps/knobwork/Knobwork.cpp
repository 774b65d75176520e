#include "apps/knobwork/Knobwork.h"

#include <string>
#include <vector>

#include "addin/Contact.h"
#include "platform/excel/Application.h"
#include "platform/excel/ExcelService.h"
#include "platform/system/LibraryInstall.h"
#include "platform/system/Machine.h"

namespace knobwork {

namespace automation = platform::automation;
using ExcelRef = std::shared_ptr<platform::excel::Application>;
using ProcessRef = std::shared_ptr<platform::system::Process>;

namespace {

// The copy of the library one Excel loaded, or the one of the Contacts made outside any Excel.
struct Loaded {
  bool inExcel = false;
  std::weak_ptr<platform::excel::Application> excel;
  std::weak_ptr<platform::system::Process> process;

  ProcessRef Running() const {
    auto running = process.lock();
    return running && !running->ended() ? running : nullptr;
  }
  bool Serves(const ExcelRef& host) const {
    return inExcel == (host != nullptr) && (!inExcel || excel.lock() == host);
  }
  // Excel unloads the library as it quits; the Knobwork of no Excel goes with the machine's last.
  bool Unloaded(const platform::excel::ExcelService& excels) const {
    if (!inExcel) return excels.Running().empty();
    const auto host = excel.lock();
    return !host || host->HasQuit();
  }
};

// The Knobworks of a machine. As an Excel quits, the Knobworks it unloads end at once, their
// state and hidden form going with them, without running any more of their code. Until then each
// lives on, also when its last dialog unloads: Contacts are no client objects of it, and its state
// must outlast the dialogs that a member shows.
struct LoadedKnobworks {
  explicit LoadedKnobworks(platform::system::Machine& machine) {
    auto& excels = machine.Service<platform::excel::ExcelService>();
    excels.OnQuit([&excels, weak = std::weak_ptr(all)] {
      const auto held = weak.lock();
      if (!held) return;
      const std::vector<Loaded> now = *held;  // an ending Knobwork may start another
      for (const Loaded& loaded : now) {
        const auto running = loaded.Running();
        if (running && loaded.Unloaded(excels)) running->RunAtBoundary([&] { running->End(); });
      }
      std::erase_if(*held, [](const Loaded& loaded) { return !loaded.Running(); });
    });
  }

  std::shared_ptr<std::vector<Loaded>> all = std::make_shared<std::vector<Loaded>>();
};

ProcessRef StartKnobwork(platform::system::Machine& machine) {
  platform::system::App app;
  app.exeName = std::string(kExeName);
  app.title = std::string(kExeName);
  auto process = machine.StartProcess(std::move(app));
  process->AddLifetimeHold([] { return true; });
  return process;
}

}  // namespace

ProcessRef RunningKnobwork(platform::system::Machine& machine, const ExcelRef& excel) {
  for (const Loaded& loaded : *machine.Service<LoadedKnobworks>().all)
    if (loaded.Serves(excel))
      if (auto running = loaded.Running()) return running;
  return nullptr;
}

ProcessRef KnobworkProcess(platform::system::Machine& machine, const ExcelRef& excel) {
  if (auto running = RunningKnobwork(machine, excel)) return running;
  auto process = StartKnobwork(machine);
  machine.Service<LoadedKnobworks>().all->push_back({excel != nullptr, excel, process});
  return process;
}

void Install(platform::system::Machine& machine) {
  platform::system::InstallLibrary(
      machine, kLibraryFile,
      {addin::kContactProgId, addin::kContactClassId,
       [&machine](const automation::ClassRegistration&, const automation::ObjectRef& host) {
         const auto excel = std::dynamic_pointer_cast<platform::excel::Application>(host);
         return automation::ObjectRef(
             std::make_shared<addin::Contact>(KnobworkProcess(machine, excel)));
       }});
}

void Uninstall(platform::system::Machine& machine) {
  platform::system::UninstallLibrary(machine, addin::kContactProgId);
}

bool CanUnloadNow(platform::system::Machine& machine) {
  return platform::system::CanUnloadLibrary(machine, kLibraryFile);
}

}  // namespace knobwork
