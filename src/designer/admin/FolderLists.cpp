/*
 * Keeps the administration dialogs' default folder in the user's settings under one fixed
 * application, section and key. It is read when a folder list opens and written on save.
 */
#include "designer/admin/FolderLists.h"

#include <string_view>

#include "platform/automation/AutomationError.h"
#include "platform/forms/FileControls.h"
#include "platform/system/Machine.h"

namespace designer::admin {

namespace {

constexpr std::string_view kApp = "Marrowby";
constexpr std::string_view kDirectorySection = "DefaultDirectory";
constexpr std::string_view kKey = "1";

}  // namespace

void OpenDefaultDirectory(platform::system::Machine& machine,
                          platform::forms::DirListBox& directory) {
  const std::string stored = machine.settings().GetSetting(kApp, kDirectorySection, kKey);
  // An empty setting counts as nothing stored, so the list is not moved.
  if (stored.empty()) return;
  try {
    // A folder that cannot be opened makes SetPath raise; the error is swallowed and the list
    // keeps its start folder.
    directory.SetPath(stored);
  } catch (const platform::automation::AutomationError&) {
    // Nothing stored, or a folder that is gone: the list stays where it starts.
  }
}

void SaveDefaultDirectory(platform::system::Machine& machine, const std::string& folder) {
  machine.settings().SaveSetting(kApp, kDirectorySection, kKey, folder);
}

}  // namespace designer::admin
