// Parts of any size for the tests that open large or crafted files: a head, one piece of text
// repeated, and a tail, deflated as they are made, so that the fixture never holds the part.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/ooxml/PackedEntry.h"

namespace ooxml_excel_testing {

platform::ooxml::PackedEntry RepeatedPart(std::string_view head, std::string_view unit,
                                          std::size_t times, std::string_view tail);

}  // namespace ooxml_excel_testing
