// Control characters in a text from outside, such as a path on a command line. No Windows file or
// folder name holds one, and a window's text box acts on them as keys instead of holding them
// (backspace deletes the character before, tab and escape move away, a line break presses the
// default button): a path holding one would name another file than the one written.
#pragma once

#include <string>
#include <string_view>

namespace platform::system {

// The first control character of `text` (codes 1 to 31 and 127, and a zero byte), named for a
// message: "a backspace", "a tab", "a line break", "an escape", "the control character 7"; ""
// when the text holds none.
std::string FirstControlCharacter(std::string_view text);

}  // namespace platform::system
