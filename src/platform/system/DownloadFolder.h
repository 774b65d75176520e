// A folder of its own for one download from outside (the ERP hands out template files): made
// under the user's temporary folder (GetTempPathA) with a new GUID for its name, so a download can
// neither overwrite nor later delete a file of the user's, and removed with whatever it holds when
// the owner is done with it.
//
//   DownloadFolder folder(machine);
//   DownloadTemplate(name, folder.path());
//   ... use JoinOutsideName(folder.path(), name) ...
//   // the folder and its files go when `folder` goes
#pragma once

#include <string>

namespace platform::system {

class Machine;

class DownloadFolder {
 public:
  // Makes the folder; raises what making it raises (75, 76).
  explicit DownloadFolder(Machine& machine);
  // Removes its files (read-only ones too) and the folder; failures are passed over.
  ~DownloadFolder();
  DownloadFolder(const DownloadFolder&) = delete;
  DownloadFolder& operator=(const DownloadFolder&) = delete;

  // Without a trailing "\".
  const std::string& path() const { return path_; }

 private:
  Machine& machine_;
  std::string path_;
};

}  // namespace platform::system
