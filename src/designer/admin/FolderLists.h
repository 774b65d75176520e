// The user's default folder that the administration dialogs' folder lists open at
// ("Marrowby\DefaultDirectory", key "1"), which the new-template and unpublish dialogs share. (A
// drive list's Change: common/FollowDrive.h.)
#pragma once

#include <string>

namespace platform::forms {
class DirListBox;
}  // namespace platform::forms
namespace platform::system {
class Machine;
}  // namespace platform::system

namespace designer::admin {

// The folder list opens at the default folder; with none stored, or one that cannot be opened, it
// stays where it is.
void OpenDefaultDirectory(platform::system::Machine& machine,
                          platform::forms::DirListBox& directory);

void SaveDefaultDirectory(platform::system::Machine& machine, const std::string& folder);

}  // namespace designer::admin
