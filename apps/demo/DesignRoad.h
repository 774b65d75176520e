// The design road as a designer walks it: a template made from the base template is opened in Word
// or Excel, the template's macro (or the add-in) starts the field selection dialog, the designer
// chooses ERP fields and presses Insert, and the template is saved as a file.
#pragma once

#include <string>
#include <string_view>

namespace desktop {
class Desktop;
}

namespace demo {

using desktop::Desktop;

// Makes "<user templates>\<templateName>" from the Word base template, designs it and saves it.
// Returns the file's path.
std::string DesignWordTemplate(Desktop& desktop, std::string_view templateName);

// The same for an Excel template: the fields go in at B2 of the first sheet, the customer's fields
// (one of them grouped by) and its addresses' (a row each, the city written back to the ERP); a
// total of the addresses under the group, and a sheet "Summary" whose B1 names that total.
std::string DesignExcelTemplate(Desktop& desktop, std::string_view templateName);

}  // namespace demo
