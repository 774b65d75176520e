// Command bars as the system's own markup, for the places that keep them whole: a Word template's
// command bars part and the user's Excel bars in the machine's state.
//
//   <commandBars xmlns="urn:kelvane:command-bars">
//     <bar name="..." builtIn="0" type="0" visible="1" enabled="1" position="1" protection="0">
//       <control type="10" id="1" caption="..." ...> <control .../> </control>
//       <control type="10" id="30002" builtIn="1" commandBar="File"/>
//     </bar>
//   </commandBars>
//
// Attributes left out take their defaults (those of CommandBarRecords.h); texts are escaped as in
// other parts (Xml.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/office/CommandBarRecords.h"

namespace pugi {
class xml_document;
}

namespace platform::ooxml {

inline constexpr std::string_view kCommandBarsNamespace = "urn:kelvane:command-bars";

// The bars in their stored order. Markup that is not sound raises kFileCorrupt naming `where`.
std::vector<office::CommandBarRecord> ReadCommandBarsXml(const pugi::xml_document& document,
                                                         std::string_view where);
std::vector<office::CommandBarRecord> CommandBarsFromXml(std::string_view text,
                                                         std::string_view where);

void WriteCommandBarsXml(pugi::xml_document& document,
                         const std::vector<office::CommandBarRecord>& bars);
std::string CommandBarsToXml(const std::vector<office::CommandBarRecord>& bars);

}  // namespace platform::ooxml
