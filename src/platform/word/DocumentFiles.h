// How Word reads and writes document and template files: a machine-wide service that a file
// format installs (machine.SetService<DocumentFiles>(...)). Until one is installed, opening or
// saving a file raises kCommandFailed, so no document is ever lost or faked silently.
#pragma once

#include <memory>
#include <string_view>

#include "platform/word/DocumentContent.h"

namespace platform::system {
class Machine;
}

namespace platform::word {

class DocumentFiles {
 public:
  virtual ~DocumentFiles() = default;
  // The content of the file at a Windows path that exists.
  virtual std::unique_ptr<DocumentContent> Read(system::Machine& machine,
                                                std::string_view path) = 0;
  virtual void Write(system::Machine& machine, std::string_view path,
                     const DocumentContent& content) = 0;
  // The content of a template a new document is made from (a Windows path that exists). A format
  // may keep what it read and give each document a copy while the file stays the same; by default
  // the file is read each time.
  virtual std::unique_ptr<DocumentContent> ReadTemplate(system::Machine& machine,
                                                        std::string_view path) {
    return Read(machine, path);
  }

  // The service a machine has before a file format is installed.
  static std::unique_ptr<DocumentFiles> CreateFor(system::Machine& machine);
};

}  // namespace platform::word
