// A template as a fill meets it: on "Data", a group of records (rows 2 to 9) with a table
// ("Records", E1:F9) beside it, a merged footer, a link back to the summary and one to a web
// page, a drawing with a chart under the group and a picture, and a "Summary" sheet naming the
// footer; its drawing cut short unless `soundDrawing`.
#pragma once

#include <string>

namespace platform::ooxml::excel {

std::string TemplateWithKeptParts(bool soundDrawing = true);

}  // namespace platform::ooxml::excel
