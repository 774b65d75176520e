// A template's command bars in a part of the system's own ("kelvane/commandBars.xml", found
// through a relationship of the package), since the format has no place for them. The part holds
// the bars' markup of ooxml/CommandBarsXml.h.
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
