// Leaving the box where a new template's file name is typed (the new-template and copy dialogs).
#pragma once

namespace platform::forms {
class TextBox;
}
namespace platform::system {
class Process;
}

namespace designer::admin {

// A non-empty name gets the host's extension (".dot" in Word, ".xlt" in Excel) unless it ends in
// exactly that (letter case counts), and the description box is set to text 230 with the name less
// its last four characters, whatever it held. An empty name, or a host of another kind, changes
// nothing.
void CompleteTemplateName(platform::system::Process& process, platform::forms::TextBox& name,
                          platform::forms::TextBox& description);

}  // namespace designer::admin
