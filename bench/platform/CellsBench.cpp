// bench-cells ROWS cells|array OUTPUT.xlsx: writes ROWS x 10 cells through the Excel object model,
// cell by cell (Cells(r, c).Value = v, as the workbook server fills) or as one 2-D array, and
// saves the workbook. The machine's state goes beside the output.
#include <iostream>
#include <string_view>

#include "bench/platform/BenchDesktop.h"
#include "platform/automation/Array.h"
#include "platform/excel/Application.h"
#include "platform/excel/Install.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"

namespace {

using platform::automation::Variant;

constexpr const char* kUsage = "usage: bench-cells ROWS cells|array OUTPUT.xlsx";

Variant ValueAt(long row, long column) {
  // kColumns / 2 is 5, so columns 1 to 5 get numbers and 6 to 10 get text; (2, 7) gives "item
  // 2-7".
  if (column <= bench::kColumns / 2) return Variant(bench::NumberAt(row, column));
  return Variant(bench::TextAt(row, column));
}

void WriteCellByCell(platform::excel::Worksheet& sheet, long rows) {
  // One SetValue per cell: rows × 10 calls.
  for (long row = 1; row <= rows; ++row)
    for (long column = 1; column <= bench::kColumns; ++column)
      sheet.Cells(row, column)->SetValue(ValueAt(row, column));
}

void WriteArray(platform::excel::Worksheet& sheet, long rows) {
  // The array's bounds start at 1, like Cells, so values(r, c) lands in cell (r, c).
  platform::automation::Array values({1, rows}, {1, bench::kColumns});
  for (long row = 1; row <= rows; ++row)
    for (long column = 1; column <= bench::kColumns; ++column)
      values(row, column) = ValueAt(row, column);
  // A single assignment fills A1 through column 10 of the last row.
  sheet.Range(sheet.Cells(1, 1), sheet.Cells(rows, bench::kColumns))
      ->SetValue(Variant(std::move(values)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << kUsage << "\n";
    return 2;
  }
  // On a bad count CountArgument prints the usage and exits with 2 itself.
  const long rows = bench::CountArgument(argv[1], kUsage);
  const std::string_view mode = argv[2];
  if (mode != "cells" && mode != "array") {
    std::cerr << kUsage << "\n";
    return 2;
  }
  try {
    const std::filesystem::path output = std::filesystem::absolute(argv[3]);
    // The machine's home is the output's folder, so its state is kept beside the output.
    auto machine = bench::MakeDesktop(output.parent_path());
    auto excel = std::dynamic_pointer_cast<platform::excel::Application>(
        machine->classes().CreateObject(platform::excel::kExcelProgId));
    auto book = excel->Workbooks()->Add();
    auto sheet = book->ActiveSheet();
    if (mode == "cells")
      WriteCellByCell(*sheet, rows);
    else
      WriteArray(*sheet, rows);
    // The save takes the machine's path for the output, not the host path.
    book->SaveAs(machine->files().WindowsPath(output));
    book->Close(false);
    excel->Quit();
  } catch (const std::exception& error) {
    std::cerr << "bench-cells: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
