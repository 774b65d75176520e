// The system's captions in its two Word templates, switched from the FROM language to the TO
// language (RenameSteps.h): "New Qarn Template.dot" (Word's startup folder) and the base template
// "Qarn Related Word Template - Base.dot" (the user's templates). A Word of its own opens the
// template, the steps run on the template's bars, and Word quits saving it.
#pragma once

#include <array>
#include <string_view>

#include "language/RenameSteps.h"

namespace platform::system {
class Process;
}

namespace language::modProcessWord {

inline constexpr std::string_view kNewTemplate = "New Qarn Template.dot";
inline constexpr std::string_view kBaseTemplate = "Qarn Related Word Template - Base.dot";

// A bar gets its TO name before its controls are looked up under it, and the Tools entry 30 before
// the entries inside it.
inline constexpr std::array<RenameStep, 6> kNewTemplateSteps = {{
    {StepKind::MenuControl, 11, 0, "File"},
    {StepKind::Bar, 1},
    {StepKind::BarControl, 10, 1},
    {StepKind::BarControl, 17, 1},
    {StepKind::BarControl, 18, 1},
    {StepKind::BarControl, 16, 1},
}};
inline constexpr std::array<RenameStep, 15> kBaseTemplateSteps = {{
    {StepKind::Bar, 2},
    {StepKind::BarControl, 20, 2},
    {StepKind::BarControl, 23, 2},
    {StepKind::BarControl, 33, 2},
    {StepKind::BarControl, 36, 2},
    {StepKind::BarControl, 40, 2},
    {StepKind::Bar, 4},
    {StepKind::MenuControl, 15, 0, "File"},
    {StepKind::MenuControl, 21, 0, "Insert"},
    {StepKind::MenuControl, 30, 0, "Tools"},
    {StepKind::SubmenuControl, 32},
    {StepKind::SubmenuControl, 39},
    {StepKind::SubmenuControl, 35},
    {StepKind::MenuControl, 23, 0, "Form Fields"},
    {StepKind::MenuControl, 34, 0, "Form Fields"},
}};

// Renames the captions in the template `templateName` (compared exactly; any other name opens
// nothing) of the folder (ending in "\"), and quits Word saving the template. The caller has
// checked that the file is there and may be written.
//
// Word that cannot be started writes one failure line (text 346 naming Word, text 342). A
// template Word cannot open writes one failure line naming the file, and no step runs: the
// steps would otherwise rename Word's own bars.
void ProcessWordTemplate(platform::system::Process& process, std::string_view folder,
                         std::string_view templateName, std::string_view fromCode,
                         std::string_view toCode);

}  // namespace language::modProcessWord
