// The scripting runtime's file-system object, as far as the system uses it: FileExists by name,
// late bound, over the machine's file system. The text loaders make one when they must test for a
// language library, and keep it.
#pragma once

#include <memory>

#include "platform/automation/DispatchObject.h"

namespace platform::system {

class Machine;

class FileSystemObject : public automation::DispatchObject {
 public:
  explicit FileSystemObject(Machine& machine);
  std::string TypeName() const override { return "FileSystemObject"; }
};

}  // namespace platform::system
