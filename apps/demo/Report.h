// What the design road left behind, read back as anyone would find it: the saved template files
// opened again in Word and Excel, and the mapping as the ERP keeps it.
#pragma once

#include <string>
#include <string_view>

namespace desktop {
class Desktop;
}

namespace demo {

using desktop::Desktop;

// The Word template's form fields (and whether each lies in a table).
void PrintWordTemplate(Desktop& desktop, const std::string& path);
// The Excel template's filled cells, its Names and its document properties.
void PrintExcelTemplate(Desktop& desktop, const std::string& path);
// The template's groups and properties in the ERP.
void PrintMapping(Desktop& desktop, std::string_view templateName);

}  // namespace demo
