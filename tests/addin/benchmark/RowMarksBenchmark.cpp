// The delete toggle on a large filled sheet: one rows block of 20,000 data rows, 10,000 of them
// already marked. Clicking the toggle over 5,000 unmarked rows should take under 1 s, and the
// timer's classification of a whole selected column under 100 ms, in a Release build.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/addin/RowMarksFixture.h"

namespace {

constexpr long kFirstRow = 2;
constexpr long kDataRows = 20000;
constexpr long kMarks = 10000;

class Bench : public addin::RowMarksFixture {
 public:
  Bench() {
    Book({{"Data", kFirstRow, kDataRows}});
    EnterRuntime();
    const auto sheet = excel->ActiveSheet();
    const auto names = excel->ActiveWorkbook()->Names();
    // The marks lie on the lower half of the block.
    for (long i = 0; i < kMarks; ++i) {
      const auto row = sheet->Rows(kFirstRow + kDataRows - kMarks + i);
      names->Add("QarnDestroy" + std::to_string(i), Variant(row));
      row->Font()->SetStrikethrough(true);
    }
  }
  void TestBody() override {}
  void ToggleUpperRows(long rows) {
    Toggle(std::to_string(kFirstRow) + ":" + std::to_string(kFirstRow + rows - 1));
  }
  void ClassifyColumn() {
    Call(contact, "SetDeleteToggleButton",
         {Object(excel), Variant("Data"), Object(excel->ActiveSheet()->Range("A:A"))});
    machine().clock().Advance(200);
  }
};

void BM_ToggleDeleteRecords5000Rows(benchmark::State& state) {
  Bench bench;
  for (auto _ : state) {
    bench.ToggleUpperRows(5000);  // marks them
    state.PauseTiming();
    bench.ToggleUpperRows(5000);  // and back
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ToggleDeleteRecords5000Rows)->Unit(benchmark::kMillisecond);

void BM_ClassifyWholeColumn(benchmark::State& state) {
  Bench bench;
  bench.ClassifyColumn();  // the cache of rows blocks is built once
  for (auto _ : state) bench.ClassifyColumn();
}
BENCHMARK(BM_ClassifyWholeColumn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
