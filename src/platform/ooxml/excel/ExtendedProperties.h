// The extended ("app") properties a spreadsheet application writes into every workbook: the
// application, the document's security, and the titles of its parts (the sheets). A workbook
// made by the model lacks them; a workbook read from a file keeps its own as they are.
#pragma once

#include <string>
#include <vector>

namespace platform::ooxml {
class Package;
}

namespace platform::ooxml::excel {

// Adds the extended properties to a package that has none, listing the sheets by name.
void AddMissingExtendedProperties(Package& package, const std::vector<std::string>& sheetNames);

}  // namespace platform::ooxml::excel
