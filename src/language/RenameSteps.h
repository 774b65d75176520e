// The renaming of the system's bar and menu captions from one language to another, in a Word
// template or in Excel: one list of steps per place, each step one bar or control named by a
// Prestow text number, which means the same item in every language.
//
// A step first looks the item up under its caption in the TO language; when it is there (with a
// caption that is not empty) nothing is done. Otherwise it renames the item found under its FROM
// caption to the TO caption; a bar control then gets the TO caption as its tooltip too, where the
// application shows one. A rename that fails (the item is under neither caption, or the
// application refuses) writes a failure line to the language log naming the item by its caption
// in the user's interface language; a failing lookup or tooltip writes nothing.
//
// Every text is fetched where it is used and never kept: each FROM or TO fetch registers that
// language's library first (LanguageTexts.h). A text that cannot be fetched is empty, and an
// empty text finds nothing and is never given as a caption: such a step fails and is logged,
// rather than leaving an item without a caption that nothing could find again.
#pragma once

#include <span>
#include <string_view>

namespace platform::system {
class Process;
}
namespace platform::office {
class CommandBars;
}

namespace language {

enum class StepKind {
  Bar,             // a bar, named by the text
  BarControl,      // a control on the system's bar named by text `bar`
  MenuControl,     // a control on the application's own bar named `menu`
  SubmenuControl,  // a control inside the pop-up of text 30 on the application's "Tools"
};

struct RenameStep {
  StepKind kind;
  long item;                   // the text of the item's caption
  long bar = 0;                // BarControl: the text of the bar's name
  std::string_view menu = {};  // MenuControl: the built-in bar
};

// Where the steps run: the bars, the languages, the file named in failure lines, and whether
// bar controls take the caption as tooltip.
struct RenameScope {
  platform::office::CommandBars& bars;
  std::string_view fromCode;
  std::string_view toCode;
  std::string_view fileName;
  bool tooltips;
};

// Runs the steps in order; each failure is logged as above and the next step runs.
void RunRenameSteps(platform::system::Process& process, const RenameScope& scope,
                    std::span<const RenameStep> steps);

// A failure line for the file: text 346 with the caption for every "%s", when the process's
// strLogControl is not "|".
void LogRenameFailure(platform::system::Process& process, std::string_view fileName);

}  // namespace language
