// The drive and folder lists the administration dialogs choose a folder with, and the user's
// default folder they open at ("Marrowby\DefaultDirectory", key "1"), which the new-template and
// unpublish dialogs share.
#pragma once

#include <string>

namespace platform::forms {
class DirListBox;
class DriveListBox;
}  // namespace platform::forms
namespace platform::system {
class Machine;
class Process;
}  // namespace platform::system

namespace designer::admin {

// The drive list's Change: the folder list goes to the chosen drive. A drive that cannot be
// opened (one that is not ready) is told with its description, OK and no title, and the drive
// list goes back to the folder list's drive.
void FollowDrive(platform::system::Process& process, platform::forms::DriveListBox& drive,
                 platform::forms::DirListBox& directory);

// The folder list opens at the default folder; with none stored, or one that cannot be opened, it
// stays where it is.
void OpenDefaultDirectory(platform::system::Machine& machine,
                          platform::forms::DirListBox& directory);

void SaveDefaultDirectory(platform::system::Machine& machine, const std::string& folder);

}  // namespace designer::admin
