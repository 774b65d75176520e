/*
 * Registers the control library on a machine. Install gives InstallLibrary a factory for
 * UserControl1, Uninstall removes the ProgID, and CanUnloadNow asks the platform about the library
 * file.
 */
#include "apps/conjunctor/Conjunctor.h"

#include <memory>

#include "control/UserControl1.h"
#include "platform/system/FileSystem.h"
#include "platform/system/LibraryInstall.h"
#include "platform/system/Machine.h"

namespace conjunctor {

namespace automation = platform::automation;

void Install(platform::system::Machine& machine) {
  platform::system::InstallLibrary(
      machine, kLibraryFile,
      {kProgId, kClassId,
       [&machine](const automation::ClassRegistration& registration, const automation::ObjectRef&) {
         // Each new control gets the machine and the folder of the server file named in the
         // registration.
         return automation::ObjectRef(std::make_shared<control::UserControl1>(
             machine, platform::system::FolderOf(registration.server)));
       }});
}

void Uninstall(platform::system::Machine& machine) {
  platform::system::UninstallLibrary(machine, kProgId);
}

bool CanUnloadNow(platform::system::Machine& machine) {
  return platform::system::CanUnloadLibrary(machine, kLibraryFile);
}

}  // namespace conjunctor
