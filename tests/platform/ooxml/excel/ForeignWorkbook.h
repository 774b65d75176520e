// Workbook packages for the tests: one as another suite writes it (prefixes, a theme, a drawing
// with an image, printer settings, conditional formats, merged cells, formulas with their values,
// rich and inline texts, a calculation chain), and a small one of this system's own.
#pragma once

#include <string>
#include <vector>

#include "ZipFixture.h"
#include "platform/excel/WorkbookModel.h"

namespace ooxml_excel_testing {

std::vector<ooxml_testing::RawEntry> ForeignWorkbookEntries();
std::string ForeignWorkbook();

// A workbook with one sheet "Sheet1": A1 "text", B1 1.5, A2 TRUE, a bold style, a name, a comment,
// a validation and a property; as the writer writes it.
std::string SmallWorkbook();

}  // namespace ooxml_excel_testing
