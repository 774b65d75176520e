// The template list opened from a Word macro on an ERP that keeps 8,000 published Word templates
// (about the most a 16-bit count of four texts a template allows), then sorted by a click on the
// name header: from CopyQarnTemplate through the ERP's answer to the filled and sorted list. It
// should take well under 0.2 s in a Release build.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "apps/conjunctor/Conjunctor.h"
#include "designer/admin/frmPublishedTemplates.h"
#include "designer/entry/WordIntegrationImpl.h"
#include "platform/forms/Forms.h"
#include "platform/resources/ResourceServer.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"

namespace {

constexpr int kTemplates = 8000;

// Names in an order other than their descriptions', so that both the fill's sort and the click's
// move rows.
void AddTemplates(platform::system::SqliteDatabase& db) {
  db.Execute("BEGIN");
  auto add = db.Prepare(
      "INSERT INTO templates (name, description, directory, host_kind, published) "
      "VALUES (?, ?, 'C:\\Templates', 1, 1)");
  for (int i = 0; i < kTemplates; ++i) {
    add.Reset();
    add.Bind(1, "Template " + std::to_string((i * 7919) % kTemplates) + ".dot")
        .Bind(2, "Description " + std::to_string(i));
    add.Run();
  }
  db.Execute("COMMIT");
}

void BM_TemplateListFillAndSort(benchmark::State& state) {
  testing_support::TestMachine test;
  auto& machine = test.machine();
  platform::resources::Install(machine);
  conjunctor::Install(machine);
  test.InstallLanguageLibraries();
  testing_support::ErpFixture erp{machine};
  testing_support::ScriptedUser::InstallOn(machine);
  AddTemplates(erp.database());
  auto process = machine.StartProcess({.exeName = "Marrowby", .title = "Marrowby"});
  auto client = std::make_shared<designer::entry::WordIntegrationImpl>(process);
  for (auto _ : state) {
    client->CopyQarnTemplate();
    auto list =
        platform::forms::FindDefaultInstance<designer::admin::frmPublishedTemplates>(*process);
    auto& view = list->lvwPublTempl;
    view.UserClickColumn(view.ColumnHeaders().Item(2));
    state.PauseTiming();
    if (view.ListItems().Count() != kTemplates ||
        view.ListItems().Item(1).SubItems(1) != "Template 999.dot")
      state.SkipWithError("the list is not full and sorted");
    list->Unload();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TemplateListFillAndSort)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
