// Keys and names at the scale the workbook server and the generator reach: 100,000 keyed adds and
// lookups in a Collection, 20,000 Names added to a workbook and looked up, 20,000 bookmarks added
// to a document and looked up. Each iteration does the whole job; each should take under 0.2 s in
// a Release build.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/automation/Collection.h"
#include "platform/excel/Excel.h"
#include "platform/word/Bookmarks.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "platform/word/Selection.h"
#include "platform/word/WordConstants.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/WordFixture.h"

namespace {

using platform::automation::Variant;

// Keys as the system makes them: key paths and Office field names, in mixed letter case.
std::vector<std::string> Keys(int count, const std::string& prefix) {
  std::vector<std::string> keys;
  keys.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) keys.push_back(prefix + std::to_string(i));
  return keys;
}

void BM_CollectionAddAndLookUp(benchmark::State& state) {
  const auto keys = Keys(100000, "SACUSCUS$ 1|SAORDHDR by customer$ 4|Field");
  for (auto _ : state) {
    platform::automation::Collection collection;
    for (std::size_t i = 0; i < keys.size(); ++i)
      collection.Add(Variant(static_cast<std::int32_t>(i)), keys[i]);
    for (const auto& key : keys) benchmark::DoNotOptimize(&collection.Item(Variant(key)));
  }
}

void BM_WorkbookNamesAddAndLookUp(benchmark::State& state) {
  const auto names = Keys(20000, "FieldName");
  testing_support::TestMachine machine;
  testing_support::ExcelFixture excelFixture(machine.machine());
  auto excel = excelFixture.StartExcel();
  for (auto _ : state) {
    state.PauseTiming();
    auto book = excel->Workbooks()->Add();
    auto sheetNames = book->Names();
    state.ResumeTiming();
    for (std::size_t i = 0; i < names.size(); ++i)
      sheetNames->Add(names[i], Variant("=Sheet1!$B$" + std::to_string(i + 1)));
    for (const auto& name : names) benchmark::DoNotOptimize(sheetNames->Item(name).get());
    state.PauseTiming();
    book->Close(false);
    state.ResumeTiming();
  }
}

void BM_DocumentBookmarksAddAndLookUp(benchmark::State& state) {
  const auto names = Keys(20000, "Bookmark");
  testing_support::WordFixture fixture;
  auto word = fixture.StartWord();
  for (auto _ : state) {
    state.PauseTiming();
    auto document = word->Documents()->Add();
    word->Selection()->SetText(std::string(1000, 'x'));
    state.ResumeTiming();
    for (std::size_t i = 0; i < names.size(); ++i) {
      const long start = static_cast<long>(i % 999);
      document->Bookmarks()->Add(names[i], *document->Range(start, start + 1));
    }
    for (const auto& name : names)
      benchmark::DoNotOptimize(document->Bookmarks()->Item(name).get());
    state.PauseTiming();
    document->Close(platform::word::wdDoNotSaveChanges);
    state.ResumeTiming();
  }
}

BENCHMARK(BM_CollectionAddAndLookUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkbookNamesAddAndLookUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentBookmarksAddAndLookUp)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
