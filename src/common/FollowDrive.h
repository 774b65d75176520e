// The drive list's Change in a dialog that chooses a folder with a drive list and a folder list:
// the folder list goes to the chosen drive. A drive that cannot be opened (one that is not ready)
// is told with its error's description, OK and the program's title, and the drive list goes back to
// the drive of the folder list's path.
#pragma once

namespace platform::forms {
class DirListBox;
class DriveListBox;
}  // namespace platform::forms
namespace platform::system {
class Process;
}

namespace common {

void FollowDrive(platform::system::Process& process, platform::forms::DriveListBox& drive,
                 platform::forms::DirListBox& directory);

}  // namespace common
