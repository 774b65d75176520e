// bench-sheet RECORDS HOME [MODE]: a sheet of a heading row and RECORDS records, each five numbers
// (written as one array) and five formulas naming their own row (each formula column set once
// over its records with Range.Formula, as a program fills a column down), built through the object
// model and held. Prints the process's resident growth while the sheet is built and held
// ("memory: N bytes"), the build's time ("built: S s"), the first whole row inserted in the middle
// of the records after it ("first insert: M ms") and the process's peak resident memory so far
// ("peak: N MB"). MODE:
//   1      also saves the workbook to HOME/sheet.xlsx after the insert ("saved: S s");
//   cells  writes each formula cell by cell instead (Range("F" & r).Formula = ... for every row,
//          as many programs write them);
//   open   builds nothing: opens HOME/sheet.xlsx, which an earlier run saved, and holds it
//          ("file: N bytes", "opened: S s", then memory, first insert and peak as above);
//   mixed  the same records with five formulas that name other places than their own row: a
//          fixed cell ($K$1, a rate), the row above (a running total), a fixed range (a share of
//          the column's SUM($C$2:$C$N)), another sheet's fixed cell and a lookup into a fixed
//          range of another sheet ("Rates"); each column set once with Range.Formula. After the
//          build, whole rows inserted at row 1, in the middle of the records and at their last
//          row, then deleted there again, each timed ("insert at row 1: M ms", "insert in the
//          middle: M ms", "insert at the end: M ms", and "delete ..." alike).
// The machine's state and the file go into HOME.
#include <unistd.h>
#include <chrono>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

constexpr const char* kUsage = "usage: bench-sheet RECORDS HOME [1|cells|open|mixed]";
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

// A record formula of the first record as written for `row`: each reference names that row.
std::string FormulaOfRow(std::string_view first, long row) {
  const std::string number = std::to_string(row);
  std::string formula;
  for (std::size_t i = 0; i < first.size(); ++i) {
    const bool reference = first[i] == '2' && i > 0 && first[i - 1] >= 'A' && first[i - 1] <= 'Z' &&
                           (i + 1 == first.size() || first[i + 1] < '0' || first[i + 1] > '9');
    if (reference)
      formula += number;
    else
      formula += first[i];
  }
  return formula;
}

// The heading row and the records' numbers, written as one array.
void WriteNumbers(excel::Worksheet& sheet, long records) {
  for (long c = 1; c <= bench::kColumns; ++c)
    sheet.Cells(1, c)->SetValue(Variant("Field " + std::to_string(c)));
  platform::automation::Array numbers({1, records}, {1, kNumbers});
  for (long r = 1; r <= records; ++r)
    for (long c = 1; c <= kNumbers; ++c) numbers(r, c) = Variant(bench::NumberAt(r, c));
  sheet.Range(Cell('A', kFirstRow) + ":" + Cell('E', kFirstRow + records - 1))
      ->SetValue(Variant(std::move(numbers)));
}

void Build(excel::Worksheet& sheet, long records, bool cellByCell) {
  const long first = kFirstRow, last = first + records - 1;
  WriteNumbers(sheet, records);
  for (std::size_t f = 0; f < std::size(bench::kRecordFormulas); ++f) {
    const char column = static_cast<char>('F' + f);
    if (!cellByCell) {
      sheet.Range(Cell(column, first) + ":" + Cell(column, last))
          ->SetFormula(Variant(std::string(bench::kRecordFormulas[f])));
      continue;
    }
    for (long row = first; row <= last; ++row)
      sheet.Range(Cell(column, row))
          ->SetFormula(Variant(FormulaOfRow(bench::kRecordFormulas[f], row)));
  }
}

// The mixed sheet's formulas for record row 2, its last record in row `last`. The peer's script
// writes the same.
std::vector<std::string> MixedFormulas(long last) {
  const std::string n = std::to_string(last);
  return {"=A2*$K$1", "=N(G1)+B2", "=C2/SUM($C$2:$C$" + n + ")", "=D2*Rates!$B$1",
          "=VLOOKUP(MOD(ROUND(E2,0),10),Rates!$A$2:$B$11,2,0)"};
}

// The mixed sheet: the rate in K1, the sheet "Rates" (a rate in B1, a table of ten keys and
// rates in A2:B11), the records' numbers, and each formula column set once.
void BuildMixed(excel::Workbook& book, long records) {
  const long first = kFirstRow, last = first + records - 1;
  auto rates = book.Worksheets()->Add(nullptr, book.Worksheets()->Item(1));
  rates->SetName("Rates");
  auto sheet = book.Worksheets()->Item(1);
  rates->Range("B1")->SetValue(Variant(1.25));
  for (long key = 0; key < 10; ++key) {
    rates->Cells(key + 2, 1)->SetValue(Variant(static_cast<double>(key)));
    rates->Cells(key + 2, 2)->SetValue(Variant(1 + key / 8.0));
  }
  WriteNumbers(*sheet, records);
  sheet->Range("K1")->SetValue(Variant(0.2));
  const std::vector<std::string> formulas = MixedFormulas(last);
  for (std::size_t f = 0; f < formulas.size(); ++f) {
    const char column = static_cast<char>('F' + f);
    sheet->Range(Cell(column, first) + ":" + Cell(column, last))->SetFormula(Variant(formulas[f]));
  }
}

// Whole rows inserted at row 1, in the middle of the records and at their last row, then deleted
// there again: each edit's time.
void MixedEdits(excel::Worksheet& sheet, long records) {
  const std::pair<const char*, long> places[] = {{"at row 1", 1},
                                                 {"in the middle", kFirstRow + records / 2},
                                                 {"at the end", kFirstRow + records - 1}};
  for (const char* edit : {"insert", "delete"})
    for (const auto& [where, row] : places) {
      const auto start = Clock::now();
      if (std::string_view(edit) == "insert")
        sheet.Rows(row)->Insert();
      else
        sheet.Rows(row)->Delete();
      std::cout << edit << " " << where << ": " << Seconds(start) * 1000 << " ms\n";
    }
  std::cout << "peak: " << PeakResident() / (1024 * 1024) << " MB\n";
}

// Inserts a whole row in the middle of the records and prints its time and the peak so far.
void FirstInsert(excel::Worksheet& sheet, long records) {
  const auto insert = Clock::now();
  sheet.Rows(kFirstRow + records / 2)->Insert();
  std::cout << "first insert: " << Seconds(insert) * 1000 << " ms\n"
            << "peak: " << PeakResident() / (1024 * 1024) << " MB\n";
}

// Opens the workbook an earlier run saved, holds it and inserts a row.
void Reopen(excel::Application& excelApp, platform::system::Machine& machine,
            const std::filesystem::path& file, long records) {
  std::cout << "file: " << std::filesystem::file_size(file) << " bytes\n";
  const long long before = Resident();
  const auto start = Clock::now();
  auto book = excelApp.Workbooks()->Open(machine.files().WindowsPath(file));
  const double opened = Seconds(start);
  std::cout << "memory: " << Resident() - before << " bytes\n"
            << "opened: " << opened << " s\n";
  FirstInsert(*book->Worksheets()->Item(1), records);
  book->Close(false);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << kUsage << "\n";
    return 2;
  }
  const long records = bench::CountArgument(argv[1], kUsage);
  const std::string mode = argc == 4 ? argv[3] : "";
  if (!mode.empty() && mode != "1" && mode != "cells" && mode != "open" && mode != "mixed") {
    std::cerr << kUsage << "\n";
    return 2;
  }
  try {
    const auto home = std::filesystem::absolute(argv[2]);
    auto machine = bench::MakeDesktop(home);
    auto excelApp = std::dynamic_pointer_cast<excel::Application>(
        machine->classes().CreateObject(excel::kExcelProgId));
    if (mode == "open") {
      Reopen(*excelApp, *machine, home / "sheet.xlsx", records);
      excelApp->Quit();
      return 0;
    }
    auto book = excelApp->Workbooks()->Add();
    auto sheet = book->Worksheets()->Item(1);
    const long long before = Resident();
    const auto start = Clock::now();
    if (mode == "mixed")
      BuildMixed(*book, records);
    else
      Build(*sheet, records, mode == "cells");
    const double built = Seconds(start);
    std::cout << "memory: " << Resident() - before << " bytes\n"
              << "built: " << built << " s\n";
    if (mode == "mixed")
      MixedEdits(*sheet, records);
    else
      FirstInsert(*sheet, records);
    if (mode == "1") {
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
