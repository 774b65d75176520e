// Writes the workbook fuzzer's seeds into a folder: a workbook as another suite writes it and
// one of this system's own.
#include <fstream>
#include <iostream>
#include <string>

#include "ForeignWorkbook.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: ooxml_excel_fuzz_seeds <folder>\n";
    return 2;
  }
  const std::string folder = argv[1];
  std::ofstream(folder + "/foreign.xlsx", std::ios::binary)
      << ooxml_excel_testing::ForeignWorkbook();
  std::ofstream(folder + "/own.xls", std::ios::binary) << ooxml_excel_testing::SmallWorkbook();
  return 0;
}
