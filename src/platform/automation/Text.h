// Letter case as keys, Office names and file names compare it: ASCII letters fold, other bytes
// compare exactly. And the Basic runtime's Replace.
#pragma once

#include <string>
#include <string_view>

namespace platform::automation {

std::string FoldCase(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Replace(text, find, with): every occurrence of find, left to right and compared exactly, replaced
// by with; an empty find leaves the text as it is.
std::string Replace(std::string_view text, std::string_view find, std::string_view with);

}  // namespace platform::automation
