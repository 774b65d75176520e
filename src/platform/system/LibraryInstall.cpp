/*
 * Keeps, per library file, weak references to the objects its factory made, in a machine service
 * created on first install. InstallLibrary adds the factory only once per file but registers the
 * class on every call. CanUnloadLibrary answers true unless one of those tracked objects is still
 * alive.
 */
#include "platform/system/LibraryInstall.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"

namespace platform::system {
namespace {

// The libraries whose code is present on a machine, by file, with the objects each has made.
struct InstalledLibraries {
  explicit InstalledLibraries(Machine&) {}
  // std::less<> lets contains and find take the string_view file name without building a string.
  std::map<std::string, std::vector<std::weak_ptr<automation::Object>>, std::less<>> instances;
};

}  // namespace

void InstallLibrary(Machine& machine, std::string_view libraryFile, LibraryClass libraryClass) {
  auto& libraries = machine.Service<InstalledLibraries>();
  if (!libraries.instances.contains(libraryFile)) {
    // The factory keeps a reference to this vector; std::map never moves its elements when other
    // files are added, so the reference stays valid.
    auto& made = libraries.instances[std::string(libraryFile)];
    machine.classes().AddHostedFactory(
        std::string(libraryClass.progId),
        [&made, make = std::move(libraryClass.make)](
            const automation::ClassRegistration& registration, const automation::ObjectRef& host) {
          auto object = make(registration, host);
          // Expired entries are dropped on each make, so the list does not grow with objects
          // already gone.
          std::erase_if(made, [](const auto& i) { return i.expired(); });
          made.push_back(object);
          return object;
        });
  }
  machine.classes().Register({std::string(libraryClass.progId), std::string(libraryClass.classId),
                              JoinPath(machine.ProgramFolder(), libraryFile)});
}

void UninstallLibrary(Machine& machine, std::string_view progId) {
  machine.classes().Unregister(progId);
}

bool CanUnloadLibrary(Machine& machine, std::string_view libraryFile) {
  const auto* libraries = machine.FindService<InstalledLibraries>();
  if (!libraries) return true;
  const auto found = libraries->instances.find(libraryFile);
  return found == libraries->instances.end() ||
         std::all_of(found->second.begin(), found->second.end(),
                     [](const auto& i) { return i.expired(); });
}

}  // namespace platform::system
