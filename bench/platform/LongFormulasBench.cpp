// bench-long-formulas FORMULAS HOME [same-length]: a sheet of FORMULAS rows, each with a formula
// of 8,225 characters in column H naming cells of its own row in B:Z, of the row under it and of
// the heading row, so that a column inserted at B changes every reference of every formula and
// makes each text longer (Z becomes AA); with "same-length" they name B:Y and keep their length.
// Then one column inserted there through the object model (Columns(2).Insert), as a program
// does it.
// Prints the formulas' text, the edit's time and the process's memory in MB: resident (VmRSS)
// and held by the heap (in use) before the edit, the resident peak during it (VmHWM, reset just
// before it), both again after it, and resident once the heap gave back what it could (a trim,
// timed).
// The machine's state goes into HOME.
#include <malloc.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "bench/platform/BenchDesktop.h"
#include "platform/excel/Application.h"
#include "platform/excel/Install.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"

namespace {

namespace excel = platform::excel;
using platform::automation::Variant;

constexpr const char* kUsage = "usage: bench-long-formulas FORMULAS HOME [same-length]";

constexpr long kFirstRow = 2;
constexpr std::size_t kFormulaLength = 8225;

// One term of the formula of row `row`, naming cells of that row, of the row under it and of the
// heading row, in B to the column `last` (Z: it becomes AA as the column goes in, and the texts
// grow).
std::string Term(long row, char last) {
  const std::string r = std::to_string(row), under = std::to_string(row + 1);
  const std::string before(1, static_cast<char>(last - 1)), end(1, last);
  return "ROUND(B" + r + "*C" + r + "+D$1-E" + under + ",2)+SUM(B" + r + ":" + end + r +
         ")/MAX(1,$C" + under + ")+" + before + r + "*" + end + under + "-";
}

// The formula of row `row`: its terms repeated, closed by a last reference and padded to
// kFormulaLength characters.
std::string FormulaOf(long row, char last) {
  const std::string term = Term(row, last), close = "B" + std::to_string(row);
  std::string formula = "=";
  while (formula.size() + term.size() + close.size() <= kFormulaLength) formula += term;
  formula += close;
  while (formula.size() + 2 <= kFormulaLength) formula += "+1";
  if (formula.size() < kFormulaLength) formula += "0";
  return formula;
}

double MegaBytes(double bytes) {
  return bytes / (1024.0 * 1024.0);
}

// A figure of the process's memory in MB from /proc/self/status ("VmRSS:", "VmHWM:").
double StatusMb(std::string_view key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(key)) return std::stod(line.substr(key.size())) / 1024.0;
  return 0;
}

void PrintMemory(const char* when) {
  const auto heap = mallinfo2();
  std::cout << when << ": resident " << StatusMb("VmRSS:") << " MB, heap "
            << MegaBytes(static_cast<double>(heap.arena)) << " MB of which in use "
            << MegaBytes(static_cast<double>(heap.uordblks)) << " MB\n";
}

// The formulas' text as the program reads it back, in bytes.
double FormulaBytes(excel::Worksheet& sheet, long column, long formulas) {
  double bytes = 0;
  for (long row = kFirstRow; row < kFirstRow + formulas; ++row)
    bytes += static_cast<double>(sheet.Cells(row, column)->Formula().AsString().size());
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  const bool sameLength = argc == 4 && std::string_view(argv[3]) == "same-length";
  if (argc != 3 && !sameLength) {
    std::cerr << kUsage << "\n";
    return 2;
  }
  const long formulas = bench::CountArgument(argv[1], kUsage);
  try {
    auto machine = bench::MakeDesktop(std::filesystem::absolute(argv[2]));
    auto excelApp = std::dynamic_pointer_cast<excel::Application>(
        machine->classes().CreateObject(excel::kExcelProgId));
    auto book = excelApp->Workbooks()->Add();
    auto sheet = book->Worksheets()->Item(1);
    for (long row = kFirstRow; row < kFirstRow + formulas; ++row)
      sheet->Cells(row, 8)->SetFormula(Variant(FormulaOf(row, sameLength ? 'Y' : 'Z')));
    std::cout << "formulas: " << formulas << ", text "
              << MegaBytes(FormulaBytes(*sheet, 8, formulas)) << " MB\n";
    // What the fill left freed does not count; the peak counts from here.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    PrintMemory("before");
    const auto start = std::chrono::steady_clock::now();
    sheet->Columns(2)->Insert();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::cout << "insert: " << seconds.count() << " s\n"
              << "peak: resident " << StatusMb("VmHWM:") << " MB\n";
    PrintMemory("after");
    const auto trimStart = std::chrono::steady_clock::now();
    malloc_trim(0);
    const std::chrono::duration<double, std::milli> trim =
        std::chrono::steady_clock::now() - trimStart;
    std::cout << "after trim: resident " << StatusMb("VmRSS:") << " MB (the trim took "
              << trim.count() << " ms)\n"
              << "formulas after: text " << MegaBytes(FormulaBytes(*sheet, 9, formulas)) << " MB\n";
    book->Close(false);
    excelApp->Quit();
  } catch (const std::exception& error) {
    std::cerr << "bench-long-formulas: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
