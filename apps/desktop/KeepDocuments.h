// What a run left open in Word and Excel, kept as files: on this platform Word and Excel live
// inside the program's own process, so documents left open and unsaved there would be gone when
// it exits. The program, acting as the desktop, saves them when the run has ended.
//
// Every document of every running Word and every workbook of every running Excel that has never
// been saved (no file of its own: not a template opened for editing, not the add-in) is saved as
// "<Name>.docx" or "<Name>.xlsx" into the folder and closed. A file that is there already is never
// replaced: the next free "<Name> (2).docx", "<Name> (3).docx" ... is taken (names compared without
// regard to letter case, as the desktop's file system compares them). The folder is read once, so
// keeping a thousand documents does not read it a thousand times, and the files are put on disk
// together (one sync for all, platform/system/NewFilesBatch.h) before their paths are returned.
#pragma once

#include <string>
#include <vector>

namespace platform::system {
class Machine;
}

namespace desktop {

// folder: a Windows path of the machine's file system. The paths saved, in order (Word first).
std::vector<std::string> KeepNewDocuments(platform::system::Machine& machine,
                                          const std::string& folder);

}  // namespace desktop
