// Writes the workbook fuzzer's seeds into a folder: a workbook as another suite writes it, one of
// this system's own, the foreign one in the Strict form, and the texts of the foreign workbook's
// parts (see WorkbookFuzzer.cpp).
#include <fstream>
#include <iostream>
#include <string>

#include "ForeignWorkbook.h"
#include "ZipFixture.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: ooxml_excel_fuzz_seeds <folder>\n";
    return 2;
  }
  const std::string folder = argv[1];
  std::ofstream(folder + "/foreign.xlsx", std::ios::binary)
      << ooxml_excel_testing::ForeignWorkbook();
  std::ofstream(folder + "/own.xls", std::ios::binary) << ooxml_excel_testing::SmallWorkbook();
  std::ofstream(folder + "/strict.xlsx", std::ios::binary)
      << ooxml_testing::InStrictForm(ooxml_excel_testing::ForeignWorkbook());
  // The part chosen by the first byte, in the fuzzer's order.
  const std::pair<char, const char*> parts[] = {{0, "xl/worksheets/sheet1.xml"},
                                                {1, "xl/sharedStrings.xml"},
                                                {2, "xl/styles.xml"},
                                                {3, "xl/comments1.xml"},
                                                {4, "xl/workbook.xml"},
                                                {5, "xl/drawings/vmlDrawing1.vml"}};
  for (const auto& [selector, name] : parts)
    for (const auto& entry : ooxml_excel_testing::ForeignWorkbookEntries())
      if (entry.name == name)
        std::ofstream(folder + "/part" + std::to_string(selector) + ".xml", std::ios::binary)
            << std::string(1, static_cast<char>('0' + selector)) + entry.data;
  return 0;
}
