// Writing XML text straight into a string, for the parts built without a tree: entities for the
// markup characters, character references for line breaks and tabs that a reader would otherwise
// normalise, and Office's "_xHHHH_" escape (see Xml.h) for characters XML cannot carry.
#pragma once

#include <string>
#include <string_view>

namespace platform::ooxml::excel {

// Appends text fit for element content or a quoted attribute value.
void AppendXmlText(std::string& out, std::string_view text);
// The same for element content alone, where double quotes need no entity: a formula, full of
// them, stays as short as it is.
void AppendElementText(std::string& out, std::string_view text);
// Text for an element of a tree that pugixml writes, escaped as AppendXmlText escapes it; a
// carriage return, which the tree would write as it stands and a reader take for a line feed,
// goes in the escape too ("_x000D_").
std::string TreeElementText(std::string_view text);
// Appends ` name="value"`, the value as AppendXmlText writes it.
void AppendAttribute(std::string& out, std::string_view name, std::string_view value);
// Text read from a part with the "_xHHHH_" escapes undone.
std::string UnescapeOfficeText(std::string text);
// A sheet's or a Name's name for the file, escaped as a formula's text is (EscapeXmlText): a
// literal "_xHHHH_" is guarded alike in the name and in every formula naming it, so a reader
// that undoes the escape in both places, or in neither, pairs them again.
std::string EscapedName(std::string_view name);
// A sheet's or a Name's name read from a part: only the escapes a writer needs undone
// (UnescapeNeededXmlText), so "_x0041_" in a name is those seven characters.
std::string UnescapeNameText(std::string text);
// A formula's text read from a part (a cell's, a Name's, a validation's): what names sheets,
// Names and tables read as names are read, so that a formula names what it named whichever way
// its writer treated the escape (as they stand in names and formulas, as a writer saving a user's
// text as typed does; guarded in both, as ours and the format's own; or as they stand in names
// and guarded in formulas, as older files of ours); its texts ("...") with every escape undone,
// as a cell's text is read.
std::string UnescapeFormulaText(std::string text);
// Whether element text needs xml:space="preserve" to keep its leading or trailing blanks.
bool NeedsPreserve(std::string_view text);
// A number as the shortest text that reads back as the same double.
void AppendNumber(std::string& out, double value);

}  // namespace platform::ooxml::excel
