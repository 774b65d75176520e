// A workbook as another office suite writes it, with what such suites put in that this system's
// own files never have: a default font other than Arial, font, fill and border colours given by
// theme (with tint), RGB value and system index, a gradient fill, formulas with and without their
// last value, a shared formula, error and text results, rich text with phonetic hints in the
// shared strings, a comment with its author, rich text and box format, a narrow column, a hidden
// one, one with a format but no width, a custom row height and one that is not custom, a hidden
// row, and a calculation chain. Untouched, every part of it must come back as it is.
#pragma once

#include <string>
#include <vector>

#include "ZipFixture.h"

namespace ooxml_excel_testing {

std::vector<ooxml_testing::RawEntry> OtherSuiteWorkbookEntries();
std::string OtherSuiteWorkbook();

}  // namespace ooxml_excel_testing
