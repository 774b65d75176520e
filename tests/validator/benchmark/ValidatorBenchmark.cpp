// Toolhaven's validations of large templates, from the command line to the template closed: a Word
// template of 5,000 form fields against a field list of 20,000 entries, and an Excel template of
// 20,000 Names against 20,000 entries, half of each side unmatched and both flags set. Each should
// take well under 2 s in a Release build.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/excel/Application.h"
#include "platform/excel/Names.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"
#include "tests/validator/ToolhavenFixture.h"

namespace {

using validator::FieldListEntry;

// `listed` entries naming the first `markers` markers "Field<n>" in turn, then `missing` entries
// whose markers the template lacks.
std::vector<FieldListEntry> FieldList(int listed, int markers, int missing) {
  std::vector<FieldListEntry> list;
  for (int i = 0; i < listed; ++i)
    list.push_back({1, i + 1, "Field" + std::to_string(i % markers)});
  for (int i = 0; i < missing; ++i) list.push_back({2, i + 1, "Gone" + std::to_string(i)});
  return list;
}

// Run in a benchmark of its own: every iteration starts from the same template and field list.
class Bench : public validator::ToolhavenFixture {
 public:
  void WordTemplate(int fields) {
    word.WriteDocument("C:\\T\\Big.dot", [&](platform::word::Document& document) {
      for (int i = 0; i < fields; ++i) {
        const long end = document.Content()->End() - 1;
        document.FormFields()
            ->Add(*document.Range(end, end), platform::word::wdFieldFormTextInput)
            ->SetName("Field" + std::to_string(i));
      }
    });
  }
  void ExcelTemplate(int names) {
    auto app = platform::excel::Application::Start(machine());
    auto book = app->Workbooks()->Add();
    auto list = book->Names();
    for (int i = 0; i < names; ++i)
      list->Add("Field" + std::to_string(i),
                platform::automation::Variant("=Sheet1!$A$" + std::to_string(i + 1)));
    machine().files().CreateFolders("C:\\T");
    book->SaveAs("C:\\T\\Big.xlt");
    app->Quit();
  }
};

void BM_WordValidation(benchmark::State& state) {
  Bench bench;
  const auto list = FieldList(10000, 2500, 10000);  // 2,500 of 5,000 fields listed
  for (auto _ : state) {
    state.PauseTiming();
    bench.WordTemplate(5000);
    bench.SetFieldList("Big.dot", 1, list);
    state.ResumeTiming();
    if (bench.RunMain("ValidateWordTemplate@C:\\T@Big.dot@1@1@") !=
        validator::RunOutcome::Validated)
      state.SkipWithError("the validation did not run to its end");
  }
}
BENCHMARK(BM_WordValidation)->Unit(benchmark::kMillisecond);

void BM_ExcelValidation(benchmark::State& state) {
  Bench bench;
  const auto list = FieldList(10000, 10000, 10000);  // 10,000 of 20,000 Names listed
  for (auto _ : state) {
    state.PauseTiming();
    bench.ExcelTemplate(20000);
    bench.SetFieldList("Big.xlt", 2, list);
    state.ResumeTiming();
    if (bench.RunMain("ValidateExcelTemplate@C:\\T@Big.xlt@1@1@") !=
        validator::RunOutcome::Validated)
      state.SkipWithError("the validation did not run to its end");
  }
}
BENCHMARK(BM_ExcelValidation)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
