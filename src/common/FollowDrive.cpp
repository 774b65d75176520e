/*
 * Moves the folder list to the drive list's drive; on failure it shows the error's description and
 * sets the drive list back from the folder list's path, keeping the two lists in agreement.
 */
#include "common/FollowDrive.h"

#include "platform/automation/AutomationError.h"
#include "platform/forms/FileControls.h"
#include "platform/forms/MsgBox.h"

namespace common {

void FollowDrive(platform::system::Process& process, platform::forms::DriveListBox& drive,
                 platform::forms::DirListBox& directory) {
  try {
    directory.SetPath(drive.Drive());
  } catch (const platform::automation::AutomationError& error) {
    platform::forms::MsgBox(process, error.description());
    drive.SetDrive(directory.Path());
  }
}

}  // namespace common
