// The errors the command bar objects raise, with the source Office gives them.
#pragma once

#include <string_view>

namespace platform::office {

// kObjectDeleted: the bar or control the object stood for is gone.
[[noreturn]] void RaiseBarObjectDeleted(std::string_view object);
// 5: no such bar or control, a name in use, an argument out of range.
[[noreturn]] void RaiseBarArgument(std::string_view object);
// kMethodFailed: a method that cannot be carried out (deleting a built-in bar, pasting no face).
[[noreturn]] void RaiseBarMethodFailed(std::string_view object, std::string_view method);

}  // namespace platform::office
