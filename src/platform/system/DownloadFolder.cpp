/*
 * Makes a folder named by a fresh GUID under the temporary folder; on destruction it clears each
 * listed file's read-only mark, deletes it, then deletes the emptied folder, passing over
 * failures.
 */
#include "platform/system/DownloadFolder.h"

#include "platform/automation/AutomationError.h"
#include "platform/system/FileAttributes.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"

namespace platform::system {

DownloadFolder::DownloadFolder(Machine& machine)
    : machine_(machine), path_(machine.GetTempPathA() + machine.guids().CoCreateGuid()) {
  machine_.files().CreateFolder(path_);
}

DownloadFolder::~DownloadFolder() {
  FileSystem& files = machine_.files();
  automation::PassOver([&] {
    for (const std::string& name : files.ListFiles(path_)) {
      const std::string file = JoinPath(path_, name);
      // Each file is handled on its own, so one that resists does not stop the rest. Files
      // ListFiles skips, such as "~$" names, remain, and the folder then stays.
      automation::PassOver([&] {
        SetAttr(files, file, vbNormal);
        files.DeleteFile(file);
      });
    }
    files.DeleteFolder(path_);
  });
}

}  // namespace platform::system
