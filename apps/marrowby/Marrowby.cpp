/*
 * Registers Marrowby's two server classes and hands out its running process, both delegating to
 * the platform's server helpers under the one exe name Marrowby.
 */
#include "apps/marrowby/Marrowby.h"

#include "designer/entry/ExcelIntegrationImpl.h"
#include "designer/entry/WordIntegrationImpl.h"
#include "platform/system/ServerInstall.h"
#include "platform/system/ServerObject.h"

namespace marrowby {

namespace entry = designer::entry;
using platform::system::ServerClassOf;

std::shared_ptr<platform::system::Process> ServerProcess(platform::system::Machine& machine) {
  return platform::system::ServerProcess(machine, kExeName);
}

void Install(platform::system::Machine& machine) {
  // Each entry ties a ProgID and class id to the implementation type given to ServerClassOf; both
  // are registered under the same server name that ServerProcess looks up.
  platform::system::InstallServer(
      machine, kExeName,
      {ServerClassOf<entry::WordIntegrationImpl>(entry::kWordIntegrationProgId,
                                                 entry::kWordIntegrationClassId),
       ServerClassOf<entry::ExcelIntegrationImpl>(entry::kExcelIntegrationProgId,
                                                  entry::kExcelIntegrationClassId)});
}

}  // namespace marrowby
