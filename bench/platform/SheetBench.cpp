// bench-sheet RECORDS HOME [SAVE]: a sheet of a heading row and RECORDS records, each five numbers
// (written as one array) and five formulas naming their own row (each formula column set once
// over its records with Range.Formula, as a program fills a column down), built through the object
// model and held. Prints the process's resident growth while the sheet is built and held
// ("memory: N bytes"), the build's time ("built: S s"), the first whole row inserted in the middle
// of the records after it ("first insert: M ms"), the process's peak resident memory so far
// ("peak: N MB") and, with SAVE given as 1, the time of the workbook's save to a file
// ("saved: S s"). The machine's state and the file go into HOME.
#include <chrono>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>

#include "bench/platform/BenchDesktop.h"
#include "platform/automation/Array.h"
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
using Clock = std::chrono::steady_clock;

constexpr const char* kUsage = "usage: bench-sheet RECORDS HOME [SAVE]";
constexpr long kFirstRow = 2;
constexpr long kNumbers = 5;

// The process's resident memory in bytes.
long long Resident() {
  std::ifstream statm("/proc/self/statm");
  long long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// The process's peak resident memory in bytes.
long long PeakResident() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stoll(line.substr(6)) * 1024;
  return 0;
}

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

std::string Cell(char column, long row) {
  return column + std::to_string(row);
}

void Build(excel::Worksheet& sheet, long records) {
  const long first = kFirstRow, last = first + records - 1;
  for (long c = 1; c <= bench::kColumns; ++c)
    sheet.Cells(1, c)->SetValue(Variant("Field " + std::to_string(c)));
  {
    platform::automation::Array numbers({1, records}, {1, kNumbers});
    for (long r = 1; r <= records; ++r)
      for (long c = 1; c <= kNumbers; ++c) numbers(r, c) = Variant(bench::NumberAt(r, c));
    sheet.Range(Cell('A', first) + ":" + Cell('E', last))->SetValue(Variant(std::move(numbers)));
  }
  for (std::size_t f = 0; f < std::size(bench::kRecordFormulas); ++f) {
    const char column = static_cast<char>('F' + f);
    sheet.Range(Cell(column, first) + ":" + Cell(column, last))
        ->SetFormula(Variant(std::string(bench::kRecordFormulas[f])));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << kUsage << "\n";
    return 2;
  }
  const long records = bench::CountArgument(argv[1], kUsage);
  const bool save = argc == 4 && std::string(argv[3]) == "1";
  try {
    const auto home = std::filesystem::absolute(argv[2]);
    auto machine = bench::MakeDesktop(home);
    auto excelApp = std::dynamic_pointer_cast<excel::Application>(
        machine->classes().CreateObject(excel::kExcelProgId));
    auto book = excelApp->Workbooks()->Add();
    auto sheet = book->Worksheets()->Item(1);
    const long long before = Resident();
    const auto start = Clock::now();
    Build(*sheet, records);
    const double built = Seconds(start);
    std::cout << "memory: " << Resident() - before << " bytes\n"
              << "built: " << built << " s\n";
    const auto insert = Clock::now();
    sheet->Rows(kFirstRow + records / 2)->Insert();
    std::cout << "first insert: " << Seconds(insert) * 1000 << " ms\n"
              << "peak: " << PeakResident() / (1024 * 1024) << " MB\n";
    if (save) {
      const auto saving = Clock::now();
      book->SaveAs(machine->files().WindowsPath(home / "sheet.xlsx"));
      std::cout << "saved: " << Seconds(saving) << " s\n";
    }
    book->Close(false);
    excelApp->Quit();
  } catch (const std::exception& error) {
    std::cerr << "bench-sheet: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
