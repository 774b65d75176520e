#include "apps/marrowby/Marrowby.h"

#include <string>

#include "designer/entry/ExcelIntegrationImpl.h"
#include "designer/entry/WordIntegrationImpl.h"
#include "platform/system/Machine.h"
#include "platform/system/ServerObject.h"

namespace marrowby {

namespace automation = platform::automation;
using designer::entry::ExcelIntegrationImpl;
using designer::entry::WordIntegrationImpl;

namespace {

// Marks a machine on which the classes' code is present.
struct Installed {
  explicit Installed(platform::system::Machine&) {}
};

}  // namespace

std::shared_ptr<platform::system::Process> ServerProcess(platform::system::Machine& machine) {
  return platform::system::ServerProcess(machine, kExeName);
}

void Install(platform::system::Machine& machine) {
  if (machine.FindService<Installed>()) return;
  machine.SetService(std::make_unique<Installed>(machine));
  auto& classes = machine.classes();
  const std::string server = machine.ProgramFolder() + "\\" + std::string(kExeName) + ".exe";
  classes.RegisterClass({std::string(designer::entry::kWordIntegrationProgId),
                         std::string(designer::entry::kWordIntegrationClassId), server},
                        [&machine](const automation::ClassRegistration&) -> automation::ObjectRef {
                          return std::make_shared<WordIntegrationImpl>(ServerProcess(machine));
                        });
  classes.RegisterClass({std::string(designer::entry::kExcelIntegrationProgId),
                         std::string(designer::entry::kExcelIntegrationClassId), server},
                        [&machine](const automation::ClassRegistration&) -> automation::ObjectRef {
                          return std::make_shared<ExcelIntegrationImpl>(ServerProcess(machine));
                        });
}

}  // namespace marrowby
