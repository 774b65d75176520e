// Text from a box (a message from the ERP, a file name from a document) as a console may show it:
// line breaks as new lines, tabs kept, every other control character escaped ("\x1B", "\u009B"),
// so that no text can move the cursor, recolour the terminal or send it commands.
#pragma once

#include <string>
#include <string_view>

namespace platform::forms {

std::string ConsoleText(std::string_view text);

}  // namespace platform::forms
