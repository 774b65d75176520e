// The owner file Word and Excel keep beside a document or workbook open for editing, so that it is
// edited in one place at a time: whoever opens it next while the owner file stands gets it
// read-only, and cannot save over the editor's work.
//
// The file is named as Office names it ("~$" before the name; Word shortens a long name by its
// first characters) and holds the user's name (its first 256 bytes) and the owner's identity, a
// few hundred bytes at most (system::kOwnerFileMost). It is made exclusively (never through a
// link), removed when the document closes, and taken over when the process that made it is gone.
// Office marks it hidden, so folder listings leave it out (FileSystem).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/system/FilesInUse.h"

namespace platform::system {
class Machine;
}

namespace platform::office {

// The names are the file system's: a file is in use while its owner file is held
// (system/FilesInUse.h).
using system::OwnerFileName;
using system::OwnerFileStyle;

class OwnerFile {
 public:
  // Takes the owner file of the document at a Windows path; nullptr while another editor holds
  // it. A folder where no owner file can be made (read-only media) gives no lock and no owner.
  static std::unique_ptr<OwnerFile> Take(system::Machine& machine, std::string_view path,
                                         OwnerFileStyle style);
  // Before a save to `path`: makes `owner` that path's owner file, keeping it when it already is
  // and letting the old one go when it is another's. False, `owner` unchanged, while another
  // editor holds the path.
  static bool TakeForSave(system::Machine& machine, std::unique_ptr<OwnerFile>& owner,
                          std::string_view path, OwnerFileStyle style);
  ~OwnerFile();
  OwnerFile(const OwnerFile&) = delete;
  OwnerFile& operator=(const OwnerFile&) = delete;

  OwnerFile(std::string hostPath, std::string identity);

  // The host path of an owner's file; empty without an owner or an owner file.
  static std::filesystem::path PathOf(const std::unique_ptr<OwnerFile>& owner) {
    return owner ? std::filesystem::path(owner->hostPath_) : std::filesystem::path();
  }

 private:
  static std::unique_ptr<OwnerFile> TakeAt(system::Machine& machine,
                                           const std::filesystem::path& owner);

  std::string hostPath_;
  std::string identity_;
};

}  // namespace platform::office
