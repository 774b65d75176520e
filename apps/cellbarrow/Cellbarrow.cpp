#include "apps/cellbarrow/Cellbarrow.h"

#include <string>

#include "exchange/ExchangeExcelData.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/system/Machine.h"
#include "platform/system/ServerObject.h"

namespace cellbarrow {

namespace automation = platform::automation;

namespace {

// Marks a machine on which the class's code is present.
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
  const std::string server = machine.ProgramFolder() + "\\" + std::string(kExeName) + ".exe";
  machine.classes().RegisterClass(
      {std::string(exchange::kExchangeProgId), std::string(exchange::kExchangeClassId), server},
      [&machine](const automation::ClassRegistration&) -> automation::ObjectRef {
        return std::make_shared<exchange::ExchangeExcelData>(ServerProcess(machine));
      });
}

}  // namespace cellbarrow
