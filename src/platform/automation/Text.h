// Letter case as keys, Office names and file names compare it: ASCII letters fold, other bytes
// compare exactly.
#pragma once

#include <string>
#include <string_view>

namespace platform::automation {

std::string FoldCase(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace platform::automation
