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
// Reserves room for a large part's text. Memory fresh from the system is mapped a page at a time
// as it is first written, which on some virtual machines costs more than building the text;
// where the kernel offers huge pages for the asking, the buffer asks for them.
void ReserveLarge(std::string& out, std::size_t size);
// A number as the shortest text that reads back as the same double.
void AppendNumber(std::string& out, double value);

}  // namespace platform::ooxml::excel
