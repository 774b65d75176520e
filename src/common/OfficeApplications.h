// Whether Word or Excel is running, for the maintenance programs that change files a running Word
// or Excel holds: the language switch renames captions in templates and settings that either
// would overwrite when it quits, and the template upgrade replaces a template that a running Word
// would save its old copy over. Each refuses to start its work while one it changes runs, and
// tells the user which to close (texts 315, 953 Word, 954 Excel, 316).
#pragma once

namespace platform::system {
class Process;
}

namespace common {

// Which applications a program needs closed.
enum OfficeApplication : int {
  kWordApplication = 1,   // a top-level window of class "OpusApp"
  kExcelApplication = 2,  // a top-level window of class "XLMAIN"
};

// True, after a critical message under the title text naming the running ones of `applications`
// (Word first, one a line), when one of them runs.
bool OfficeApplicationsRunning(platform::system::Process& process, int applications,
                               long titleText);

}  // namespace common
