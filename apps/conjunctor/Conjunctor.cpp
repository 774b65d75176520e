#include "apps/conjunctor/Conjunctor.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "control/UserControl1.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"

namespace conjunctor {

namespace automation = platform::automation;

namespace {

// The library's code on a machine: present once its factory is given, with the instances made.
struct Library {
  explicit Library(platform::system::Machine&) {}
  std::vector<std::weak_ptr<control::UserControl1>> instances;
};

automation::ClassRegistration Registration(platform::system::Machine& machine) {
  return {std::string(kProgId), std::string(kClassId),
          platform::system::JoinPath(machine.ProgramFolder(), kLibraryFile)};
}

}  // namespace

void Install(platform::system::Machine& machine) {
  if (!machine.FindService<Library>()) {
    auto& library = machine.SetService(std::make_unique<Library>(machine));
    machine.classes().AddFactory(
        std::string(kProgId),
        [&machine, &library](const automation::ClassRegistration& registration) {
          auto made = std::make_shared<control::UserControl1>(
              machine, platform::system::FolderOf(registration.server));
          std::erase_if(library.instances, [](const auto& i) { return i.expired(); });
          library.instances.push_back(made);
          return automation::ObjectRef(made);
        });
  }
  machine.classes().Register(Registration(machine));
}

void Uninstall(platform::system::Machine& machine) {
  machine.classes().Unregister(kProgId);
}

bool CanUnloadNow(platform::system::Machine& machine) {
  const auto* library = machine.FindService<Library>();
  return !library || std::all_of(library->instances.begin(), library->instances.end(),
                                 [](const auto& i) { return i.expired(); });
}

}  // namespace conjunctor
