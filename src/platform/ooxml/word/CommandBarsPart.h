// A template's command bars in a part of the system's own ("kelvane/commandBars.xml", found
// through a relationship of the package), since the format has no place for them:
//
//   <commandBars xmlns="urn:kelvane:command-bars">
//     <bar name="..." builtIn="0" visible="1" enabled="1" position="1" protection="0">
//       <control type="10" id="1" caption="..." ...> <control .../> </control>
//     </bar>
//   </commandBars>
//
// Attributes left out take their defaults; texts are escaped as in other parts (Xml.h).
#pragma once

#include <vector>

#include "platform/office/CommandBarRecords.h"

namespace platform::ooxml {

class Package;

// The bars in their stored order; none when the package has no such part. A part that is not
// sound raises kFileCorrupt.
std::vector<office::CommandBarRecord> ReadCommandBars(const Package& package);
// Writes the part with its content type and relationship, or removes all of them when there are
// no bars.
void WriteCommandBars(Package& package, const std::vector<office::CommandBarRecord>& bars);

}  // namespace platform::ooxml
