// Whether Word or Excel is running: the language switch renames captions in files and settings
// that a running Word or Excel would overwrite when it quits, so it refuses to start while either
// has a main window open, and tells the user which to close.
#pragma once

namespace platform::system {
class Process;
}

namespace language::modGeneral {

// True, after a message naming the running applications (Word first), when Word or Excel runs.
bool OfficeApplicationsRunning(platform::system::Process& process);

}  // namespace language::modGeneral
