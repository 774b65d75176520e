// The system's captions in Excel, switched from the FROM language to the TO language
// (RenameSteps.h): an Excel of its own renames the user's bars, which every Excel shares and
// keeps, then opens "Qarn Base Quit.xls" from the program folder and runs its macro "QuitPrep",
// which ends that Excel. Excel is never quit here: the macro does it.
#pragma once

#include <array>
#include <string_view>

#include "language/RenameSteps.h"

namespace platform::system {
class Process;
}

namespace language::modProcessExcel {

inline constexpr std::string_view kBaseWorkbook = "Qarn Base.xls";
inline constexpr std::string_view kQuitWorkbook = "Qarn Base Quit.xls";
inline constexpr std::string_view kQuitMacro = "QuitPrep";

// What every Excel user has.
inline constexpr std::array<RenameStep, 3> kEndUserSteps = {{
    {StepKind::MenuControl, 13, 0, "File"},
    {StepKind::Bar, 1},
    {StepKind::BarControl, 12, 1},
}};
// What the template designer adds; a bar gets its TO name before its controls.
inline constexpr std::array<RenameStep, 18> kDesignerSteps = {{
    {StepKind::MenuControl, 11, 0, "File"},
    {StepKind::BarControl, 10, 1},
    {StepKind::BarControl, 17, 1},
    {StepKind::BarControl, 18, 1},
    {StepKind::BarControl, 16, 1},
    {StepKind::Bar, 2},
    {StepKind::BarControl, 20, 2},
    {StepKind::BarControl, 22, 2},
    {StepKind::BarControl, 23, 2},
    {StepKind::BarControl, 33, 2},
    {StepKind::BarControl, 38, 2},
    {StepKind::BarControl, 37, 2},
    {StepKind::BarControl, 40, 2},
    {StepKind::Bar, 3},
    {StepKind::BarControl, 41, 3},
    {StepKind::BarControl, 42, 3},
    {StepKind::BarControl, 43, 3},
    {StepKind::BarControl, 44, 3},
}};

// Renames the captions (the designer's too when `designer`), then hands the Excel to the quit
// workbook. `workbookName` only names the failure lines. Excel that cannot be started writes one
// failure line (text 346 naming Excel, text 341); a quit workbook that cannot be opened, or whose
// macro cannot be run, writes a line with text 140 for each, and that Excel is left running.
void ProcessExcel(platform::system::Process& process, std::string_view programFolder,
                  std::string_view workbookName, bool designer, std::string_view fromCode,
                  std::string_view toCode);

}  // namespace language::modProcessExcel
