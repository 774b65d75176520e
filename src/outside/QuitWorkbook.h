// The workbook "Qarn Base Quit.xls" beside the programs, which lies outside the system: the
// language switch opens it in the Excel it renamed captions in and runs its macro "QuitPrep",
// which ends that Excel (so its bars are kept as they are when Excel quits).
#pragma once

#include <string>

namespace platform::system {
class Machine;
}

namespace outside {

inline constexpr const char* kQuitWorkbookName = "Qarn Base Quit.xls";

// Attaches the workbook's code to its file in the program folder: each Excel that opens it gets
// the macro "QuitPrep" (module QuitCode), which quits that Excel. Returns the file's full name.
std::string AttachQuitWorkbookCode(platform::system::Machine& machine);

}  // namespace outside
