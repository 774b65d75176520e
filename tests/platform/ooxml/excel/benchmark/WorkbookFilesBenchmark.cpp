// A workbook of 100,000 rows by 10 columns (numbers, dates, logical values, repeated and unique
// texts, some formats) written to package bytes and read back. Both together should take well
// under a second in a Release build.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/excel/WorkbookModel.h"
#include "platform/ooxml/excel/WorkbookReader.h"
#include "platform/ooxml/excel/WorkbookWriter.h"

namespace {

using namespace platform::excel;
using platform::ooxml::excel::ReadWorkbook;
using platform::ooxml::excel::WorkbookKind;
using platform::ooxml::excel::WriteWorkbook;

// The rows and columns are counted from 1, so the model holds 100,000 × 10 = 1,000,000 cells for
// each write or read.
constexpr long kRows = 100000;
constexpr long kColumns = 10;

// Builds a one-sheet model row by row, in column order within each row, and mixes repeated text,
// unique text, styled numbers and logical values.
std::unique_ptr<WorkbookModel> LargeWorkbook() {
  auto model = std::make_unique<WorkbookModel>();
  SheetModel& sheet = model->AddSheet("Data");
  CellStyle date;
  date.numberFormat = "m/d/yyyy";
  CellStyle money;
  money.numberFormat = "#,##0.00";
  money.font.bold = true;
  // The two styles are interned once before the loop, and their ids are then reused for every
  // dated and money cell rather than interned per cell.
  const StyleId dateStyle = model->styles().Intern(date);
  const StyleId moneyStyle = model->styles().Intern(money);
  for (long row = 1; row <= kRows; ++row) {
    RowData& data = sheet.Row(row);
    // Each row gets exactly kColumns cells, so reserving up front keeps emplace_back from
    // reallocating inside the column loop.
    data.cells.reserve(kColumns);
    for (long column = 1; column <= kColumns; ++column) {
      // Only columns 4 and 5 are given a style below; every other cell keeps whatever the
      // constructor set.
      Cell& cell = data.cells.emplace_back(column, 0);
      switch (column) {
        case 1:
          cell.value = static_cast<double>(row);
          break;
        case 2:
          // With row % 500, only 500 distinct texts appear, each about 200 times; for example,
          // rows 1 and 501 both read "Customer 1". Column 3, by contrast, is unique in every row.
          cell.value = "Customer " + std::to_string(row % 500);
          break;
        case 3:
          cell.value = "Order line " + std::to_string(row);
          break;
        case 4:
          // This cycles through 365 serial values: row 364 gives 45364, and row 365 wraps back to
          // 45000.
          cell.value = 45000.0 + row % 365;
          cell.style = dateStyle;
          break;
        case 5:
          cell.value = row * 1.25;
          cell.style = moneyStyle;
          break;
        case 6:
          // Every third row is true, for example rows 3, 6 and 9.
          cell.value = (row % 3) == 0;
          break;
        case 7:
          cell.value = row / 7.0;
          break;
        case 8:
          cell.value = std::string(row % 2 ? "open" : "closed");
          break;
        default:
          // Columns 9 and 10 land here; row 3 gives 27 and 30.
          cell.value = static_cast<double>(row * column);
          break;
      }
    }
  }
  return model;
}

void BM_Write(benchmark::State& state) {
  // The model is built outside the timed loop, so only WriteWorkbook is measured.
  const auto model = LargeWorkbook();
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string bytes = WriteWorkbook(*model, WorkbookKind::Workbook);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  // Reports the byte count of the last iteration's output, which is the same model every time.
  state.counters["bytes"] = static_cast<double>(size);
}

void BM_Read(benchmark::State& state) {
  // The bytes are written once before timing, so each iteration measures the reader alone.
  const std::string bytes = WriteWorkbook(*LargeWorkbook(), WorkbookKind::Workbook);
  for (auto _ : state) {
    auto model = ReadWorkbook(bytes);
    benchmark::DoNotOptimize(model.get());
  }
}

void BM_WriteAndRead(benchmark::State& state) {
  const auto model = LargeWorkbook();
  for (auto _ : state) {
    // Writing and reading happen in one timed iteration, and the written bytes are a temporary
    // freed every time.
    auto read = ReadWorkbook(WriteWorkbook(*model, WorkbookKind::Workbook));
    benchmark::DoNotOptimize(read.get());
  }
}

BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteAndRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
