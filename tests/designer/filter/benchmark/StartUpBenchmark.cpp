// The filter editor opened from Excel on a template of 3,000 fields in 300 table occurrences
// with 3,000 filters, a tenth of them on reference cells: from FilterQarnData through the ERP's
// answers to the filled tree. It should take well under half a second in a Release build.
// And its OK on that template when the ERP also stores 3,000 filters of fields outside the tree:
// the stored rows read, deleted, and written again with the model's, under half a second too.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "apps/conjunctor/Conjunctor.h"
#include "designer/entry/ExcelIntegrationImpl.h"
#include "designer/filter/frmFilterData.h"
#include "erp/DIVereve.h"
#include "platform/excel/Excel.h"
#include "platform/forms/Forms.h"
#include "platform/resources/ResourceServer.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"

namespace {

constexpr const char* kTemplate = "Large.xlt";
constexpr int kRoots = 3;
constexpr int kChildren = 9;        // below each root
constexpr int kGrandChildren = 10;  // below each child
constexpr int kFieldsPerTable = 10;
constexpr const char* kRootTables[kRoots] = {"SACUSCUS", "SAORDHDR", "STITMITM"};

// Three roots, each with nine children of ten children each: 300 occurrences of ten fields, each
// field with one filter.
void AddLargeTemplate(platform::system::SqliteDatabase& db) {
  db.Execute(std::string("INSERT INTO templates (name, host_kind, main_table) VALUES ('") +
             kTemplate + "', 2, 'SACUSCUS')");
  auto group = db.Prepare(
      "INSERT INTO template_groups (template, group_id, qarn_table, parent_group, condition, "
      "repeating) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  auto field = db.Prepare(
      "INSERT INTO template_properties (template, group_id, sequence, reference, qarn_column, "
      "description) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  auto filter = db.Prepare(
      "INSERT INTO template_filters (template, group_id, sequence, filter_id, and_or, "
      "filter_type, filter, fixed_value) VALUES (?1, ?2, ?3, 1, '0', '1', ?4, 1)");
  int id = 0;
  int fieldNumber = 0;
  const auto add = [&](const char* table, int parent, int repeating) {
    ++id;
    group.Reset();
    group.Bind(1, std::string_view(kTemplate))
        .Bind(2, std::int64_t{id})
        .Bind(3, std::string_view(table))
        .Bind(4, std::int64_t{parent})
        .Bind(5, parent ? std::string(table) + " by link " + std::to_string(id) : std::string())
        .Bind(6, std::int64_t{repeating});
    group.Run();
    for (int sequence = 1; sequence <= kFieldsPerTable; ++sequence) {
      const std::string reference = "F" + std::to_string(++fieldNumber);
      field.Reset();
      field.Bind(1, std::string_view(kTemplate))
          .Bind(2, std::int64_t{id})
          .Bind(3, std::int64_t{sequence})
          .Bind(4, reference)
          .Bind(5, std::string(table) + "NAME")
          .Bind(6, "Field " + reference);
      field.Run();
      filter.Reset();
      filter.Bind(1, std::string_view(kTemplate))
          .Bind(2, std::int64_t{id})
          .Bind(3, std::int64_t{sequence})
          .Bind(4, fieldNumber % 10 ? std::to_string(fieldNumber)
                                    : "QarnFiltersOnThisCell" + std::to_string(fieldNumber) + "|1");
      filter.Run();
    }
    return id;
  };
  for (const char* root : kRootTables) {
    const int rootId = add(root, 0, 3);
    for (int c = 0; c < kChildren; ++c) {
      const int childId = add("SAORDLIN", rootId, 1);
      for (int g = 0; g < kGrandChildren; ++g) add("STITMITM", childId, 3);
    }
  }
}

// Filters of 3,000 fields the template's mapping no longer has (groups 1001 to 1300).
void AddFiltersOutsideTheTree(platform::system::SqliteDatabase& db) {
  auto filter = db.Prepare(
      "INSERT INTO template_filters (template, group_id, sequence, filter_id, and_or, "
      "filter_type, filter, fixed_value) VALUES (?1, ?2, ?3, 1, '0', '3', '7', 1)");
  for (int group = 1001; group <= 1300; ++group)
    for (int sequence = 1; sequence <= kFieldsPerTable; ++sequence) {
      filter.Reset();
      filter.Bind(1, std::string_view(kTemplate))
          .Bind(2, std::int64_t{group})
          .Bind(3, std::int64_t{sequence});
      filter.Run();
    }
}

std::int64_t StoredFilters(platform::system::SqliteDatabase& db) {
  auto count = db.Prepare("SELECT count(*) FROM template_filters WHERE template = ?1");
  count.Bind(1, std::string_view(kTemplate));
  return count.Step() ? count.Int(0) : 0;
}

// A desktop with the large template and an open Marrowby process.
struct LargeTemplateDesktop {
  LargeTemplateDesktop() {
    platform::resources::Install(machine);
    conjunctor::Install(machine);
    test.InstallLanguageLibraries();
    testing_support::ScriptedUser::InstallOn(machine);
    AddLargeTemplate(erp.database());
  }
  designer::filter::frmFilterData& Open() {
    client->FilterQarnData(book, excel, name, reference);
    machine.clock().Advance(100);
    return *platform::forms::FindDefaultInstance<designer::filter::frmFilterData>(*process);
  }

  testing_support::TestMachine test;
  platform::system::Machine& machine = test.machine();
  testing_support::ExcelFixture excelFixture{machine};
  testing_support::ErpFixture erp{machine};
  std::shared_ptr<platform::excel::Application> excel = excelFixture.CreateExcel();
  std::shared_ptr<platform::excel::Workbook> book = excel->Workbooks()->Add();
  std::shared_ptr<platform::system::Process> process =
      machine.StartProcess({.exeName = "Marrowby", .title = "Marrowby"});
  std::shared_ptr<designer::entry::ExcelIntegrationImpl> client =
      std::make_shared<designer::entry::ExcelIntegrationImpl>(process);
  std::string name = kTemplate;
  std::string reference;
};

void BM_FilterEditorStartUp(benchmark::State& state) {
  LargeTemplateDesktop desktop;
  for (auto _ : state) {
    auto& editor = desktop.Open();
    state.PauseTiming();
    if (editor.trvFilterData.Nodes().Count() != 3300) state.SkipWithError("the tree is not full");
    editor.cmdCancel.UserClick();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FilterEditorStartUp)->Unit(benchmark::kMillisecond);

void BM_FilterEditorOk(benchmark::State& state) {
  LargeTemplateDesktop desktop;
  AddFiltersOutsideTheTree(desktop.erp.database());
  for (auto _ : state) {
    state.PauseTiming();
    auto& editor = desktop.Open();
    state.ResumeTiming();
    editor.cmdOK.UserClick();
    state.PauseTiming();
    if (editor.IsLoaded() || StoredFilters(desktop.erp.database()) != 6000)
      state.SkipWithError("the filters were not stored");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FilterEditorOk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
