/*
 * Ties Cellbarrow's executable name to the platform's server helpers. ServerProcess finds or
 * starts the process by that name, and Install registers the ExchangeExcelData class under the
 * exchange ProgID and class id.
 */
#include "apps/cellbarrow/Cellbarrow.h"

#include "exchange/ExchangeExcelData.h"
#include "platform/system/ServerInstall.h"
#include "platform/system/ServerObject.h"

namespace cellbarrow {

std::shared_ptr<platform::system::Process> ServerProcess(platform::system::Machine& machine) {
  return platform::system::ServerProcess(machine, kExeName);
}

void Install(platform::system::Machine& machine) {
  platform::system::InstallServer(machine, kExeName,
                                  {platform::system::ServerClassOf<exchange::ExchangeExcelData>(
                                      exchange::kExchangeProgId, exchange::kExchangeClassId)});
}

}  // namespace cellbarrow
