// SetHelpFile: chooses the program's help file (the file F1 opens in the dialogs) once per process:
// the program folder's "\help\hlpVantrel<code>.chm" for the user's language code when that file
// exists, else "\help\hlpVantrel20.chm" without a test. A help file already set is kept.
#pragma once

namespace platform::system {
class Process;
}

namespace common {

void SetHelpFile(platform::system::Process& process);

}  // namespace common
