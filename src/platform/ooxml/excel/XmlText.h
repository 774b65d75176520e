// Writing XML text straight into a string, for the parts built without a tree: entities for the
// markup characters, character references for line breaks and tabs that a reader would otherwise
// normalise, and Office's "_xHHHH_" escape (see Xml.h) for characters XML cannot carry.
#pragma once

#include <string>
#include <string_view>

namespace platform::ooxml::excel {

// Appends text fit for element content or a quoted attribute value.
void AppendXmlText(std::string& out, std::string_view text);
// Appends ` name="value"`, the value as AppendXmlText writes it.
void AppendAttribute(std::string& out, std::string_view name, std::string_view value);
// Text read from a part with the "_xHHHH_" escapes undone.
std::string UnescapeOfficeText(std::string text);
// Whether element text needs xml:space="preserve" to keep its leading or trailing blanks.
bool NeedsPreserve(std::string_view text);
// A number as the shortest text that reads back as the same double.
void AppendNumber(std::string& out, double value);

}  // namespace platform::ooxml::excel
