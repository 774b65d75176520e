/*
 * Renders a workbook's first sheet as one line per filled cell, "reference|value or
 * =formula|kind", in two ways so tests can compare the strings: through ReadWorkbook on the bytes,
 * and through a Python script that loads a file with openpyxl and walks its active sheet.
 * CellsAsOpenpyxlReadsBytes writes the bytes to a temporary file of their own, runs the script on
 * it, then removes it.
 */
#include "CellsAsRead.h"

#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/excel/CellAddress.h"
#include "platform/excel/FormulaText.h"
#include "platform/ooxml/excel/WorkbookReader.h"
#include "tests/support/CommandOutput.h"

namespace platform::ooxml::excel {

using namespace platform::excel;

std::string CellsAsOpenpyxlReadsThem(const std::string& python, const std::filesystem::path& file) {
  // The script goes inline through `-c` in single quotes, with the path as sys.argv[1]. `2>&1`
  // folds stderr in, so a Python error lands in the returned text instead of being lost.
  return testing_support::CommandOutput(
      python +
      " -c '"
      "import sys, openpyxl\n"
      "sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
      "for row in sheet.iter_rows():\n"
      "    for cell in row:\n"
      "        if cell.value is None: continue\n"
      "        kind = sheet.formula_attributes.get(cell.coordinate, {}).get(\"t\", \"\")\n"
      "        print(cell.coordinate, cell.value, kind, sep=\"|\")\n"
      "' '" +
      file.string() + "' 2>&1");
}

std::string CellsAsWeReadThem(const std::string& bytes) {
  const auto read = ReadWorkbook(bytes);
  const SheetModel& sheet = *read->sheets().front();
  std::string out;
  for (const auto& [row, data] : sheet.rows())
    for (const Cell& cell : data.cells) {
      const std::string formula = CellFormulaText(sheet, row, cell.column);
      out += FormatArea(Area::Cell(row, cell.column), false, false) + "|";
      // The sheet's values are whole numbers, which openpyxl gives as such.
      const auto number = cell.value.Number();
      // A formula wins over a value and is prefixed with "=", the way openpyxl shows formula
      // cells. A cell with neither prints "?". A stored 20.0 prints "20" through lround, matching
      // openpyxl's whole number.
      out += !formula.empty() ? "=" + formula : number ? std::to_string(std::lround(*number)) : "?";
      const CellFormula* f = cell.formula();
      // Only "array" is written in the third field. Every other kind, shared included, prints
      // empty.
      const bool array = f && FileAttribute(f->fileAttributes, "t") == "array";
      out += array ? "|array\n" : "|\n";
    }
  return out;
}

std::string CellsAsOpenpyxlReadsBytes(const std::string& python, const std::string& bytes) {
  std::string name = (std::filesystem::path(::testing::TempDir()) / "cells-XXXXXX.xlsx").string();
  // mkstemps fills in the six X's in place in `name` and keeps the 5-character ".xlsx" suffix. Its
  // descriptor is closed because the content goes in through an ofstream.
  const int fd = mkstemps(name.data(), 5);
  if (fd < 0) throw std::runtime_error("no temporary file for openpyxl");
  close(fd);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before Python opens it.
  std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
  std::string out = CellsAsOpenpyxlReadsThem(python, name);
  std::filesystem::remove(name);
  return out;
}

}  // namespace platform::ooxml::excel
