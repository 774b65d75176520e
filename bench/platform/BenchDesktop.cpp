/*
 * Builds a benchmark's Machine on a given folder, with Word, Excel and their package file formats
 * installed. It also supplies the values both sides of a comparison write, and the parsing of a
 * count argument.
 */
#include "bench/platform/BenchDesktop.h"

#include <cstdlib>
#include <iostream>

#include "platform/excel/Install.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/ooxml/word/DocxFiles.h"
#include "platform/word/WordHost.h"

namespace bench {

std::unique_ptr<platform::system::Machine> MakeDesktop(const std::filesystem::path& home) {
  platform::system::MachineOptions options;
  options.home = home;
  // The program folder is the home folder too.
  options.programFolder = home;
  auto machine = std::make_unique<platform::system::Machine>(std::move(options));
  platform::word::Install(*machine);
  platform::ooxml::InstallWordFiles(*machine);
  platform::excel::Install(*machine);
  platform::ooxml::excel::InstallWorkbookFiles(*machine);
  return machine;
}

double NumberAt(long row, long column) {
  // Row 3, column 2 gives 32.25.
  return static_cast<double>(row) * 10 + column + 0.25;
}

std::string TextAt(long row, long column) {
  return "item " + std::to_string(row) + "-" + std::to_string(column);
}

std::string FieldName(int field) {
  return "Field" + std::to_string(field);
}

std::string FieldValue(long record, int field) {
  return "Value " + std::to_string(field) + " of record " + std::to_string(record);
}

long CountArgument(const char* text, const char* usage) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // Rejects empty text, trailing characters ("12x"), zero and negatives, exiting with status 2.
  if (!end || *end || value <= 0) {
    std::cerr << usage << "\n";
    std::exit(2);
  }
  return value;
}

}  // namespace bench
