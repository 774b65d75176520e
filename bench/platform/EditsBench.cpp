// bench-edits RECORDS EDITS HOME [MACROS COLUMNS]: a sheet "Records" of RECORDS rows of ten cells
// (five numbers, then five formulas of about 30 characters naming cells of their row) with a total
// of each formula column under them, and a sheet "Summary" naming the totals; then EDITS single
// rows inserted one after another in the middle of the records, and EDITS single rows deleted
// there (taking back the rows the inserts made), through the object model as a program does it
// (Rows(n).Insert, Rows(n).Delete). Then MACROS times what a program's loop does (default 0): a
// row inserted in the middle, a value written in its first cell, that cell made bold; and COLUMNS
// times (default 0) a column inserted and deleted at B (every formula names it or what lies right
// of it) and at L (right of everything). Prints the median, the mean and the slowest edit of each
// kind in milliseconds ("macro": one pass of the loop); only the edits are timed. The machine's
// state goes into HOME.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "bench/platform/BenchDesktop.h"
#include "platform/automation/Array.h"
#include "platform/excel/Application.h"
#include "platform/excel/Install.h"
#include "platform/excel/Range.h"
#include "platform/excel/RangeFormat.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"

namespace {

namespace excel = platform::excel;
using platform::automation::Variant;

constexpr const char* kUsage = "usage: bench-edits RECORDS EDITS HOME [MACROS COLUMNS]";

// Records from row 2, under a heading row; five numbers in A:E, five formulas in F:J.
constexpr long kFirstRow = 2;
constexpr long kNumbers = 5;
constexpr const auto& kFormulas = bench::kRecordFormulas;

std::string Cell(char column, long row) {
  return column + std::to_string(row);
}

// Numbers filled as one array; each formula column set once over its records, its references
// written for the first record and following each row, as a program fills a column down.
void Fill(excel::Workbook& book, long records) {
  auto sheet = book.Worksheets()->Item(1);
  sheet->SetName("Records");
  platform::automation::Array numbers({1, records}, {1, kNumbers});
  for (long r = 1; r <= records; ++r)
    for (long c = 1; c <= kNumbers; ++c) numbers(r, c) = Variant(bench::NumberAt(r, c));
  const long first = kFirstRow, last = first + records - 1;
  for (long c = 1; c <= bench::kColumns; ++c)
    sheet->Cells(1, c)->SetValue(Variant("Field " + std::to_string(c)));
  sheet->Range(Cell('A', first) + ":" + Cell('E', last))->SetValue(Variant(std::move(numbers)));
  const long total = last + 1;
  sheet->Range(Cell('A', total))->SetValue(Variant("Total"));
  for (std::size_t f = 0; f < std::size(kFormulas); ++f) {
    const char column = static_cast<char>('F' + f);
    sheet->Range(Cell(column, first) + ":" + Cell(column, last))
        ->SetFormula(Variant(std::string(kFormulas[f])));
    sheet->Range(Cell(column, total))
        ->SetFormula(Variant("=SUM(" + Cell(column, first) + ":" + Cell(column, last) + ")"));
  }
  auto summary = book.Worksheets()->Add(nullptr, sheet);
  summary->SetName("Summary");
  summary->Range("A1")->SetValue(Variant("Total"));
  summary->Range("B1")->SetFormula(
      Variant("=SUM(Records!" + Cell('F', total) + ":" + Cell('J', total) + ")"));
}

// Milliseconds of each of `count` calls of `edit`.
template <class Edit>
std::vector<double> Timed(long count, Edit edit) {
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i) {
    const auto start = std::chrono::steady_clock::now();
    edit();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  return times;
}

void Print(const std::string& label, std::vector<double> times) {
  if (times.empty()) return;
  const double mean = std::accumulate(times.begin(), times.end(), 0.0) / times.size();
  std::sort(times.begin(), times.end());
  std::cout << label << " median: " << times[times.size() / 2] << " ms\n"
            << label << " mean: " << mean << " ms\n"
            << label << " slowest: " << times.back() << " ms\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 6) {
    std::cerr << kUsage << "\n";
    return 2;
  }
  const long records = bench::CountArgument(argv[1], kUsage);
  const long edits = bench::CountArgument(argv[2], kUsage);
  const long macros = argc == 6 ? bench::CountArgument(argv[4], kUsage) : 0;
  const long columns = argc == 6 ? bench::CountArgument(argv[5], kUsage) : 0;
  try {
    auto machine = bench::MakeDesktop(std::filesystem::absolute(argv[3]));
    auto excelApp = std::dynamic_pointer_cast<excel::Application>(
        machine->classes().CreateObject(excel::kExcelProgId));
    auto book = excelApp->Workbooks()->Add();
    Fill(*book, records);
    auto sheet = book->Worksheets()->Item("Records");
    const long middle = kFirstRow + records / 2;
    Print("insert", Timed(edits, [&] { sheet->Rows(middle)->Insert(); }));
    Print("delete", Timed(edits, [&] { sheet->Rows(middle)->Delete(); }));
    long written = 0;
    Print("macro", Timed(macros, [&] {
            sheet->Rows(middle)->Insert();
            auto first = sheet->Cells(middle, 1);
            first->SetValue(Variant(static_cast<double>(++written)));
            first->Font()->SetBold(true);
          }));
    const std::pair<const char*, long> at[] = {{"B", 2}, {"L", 12}};
    for (const auto& [letter, column] : at) {
      std::vector<double> inserts, deletes;
      for (long i = 0; i < columns; ++i) {
        inserts.push_back(
            Timed(1, [&, column = column] { sheet->Columns(column)->Insert(); }).front());
        deletes.push_back(
            Timed(1, [&, column = column] { sheet->Columns(column)->Delete(); }).front());
      }
      Print(std::string("column insert at ") + letter, inserts);
      Print(std::string("column delete at ") + letter, deletes);
    }
    book->Close(false);
    excelApp->Quit();
  } catch (const std::exception& error) {
    std::cerr << "bench-edits: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
