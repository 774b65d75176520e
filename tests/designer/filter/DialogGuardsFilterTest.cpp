// The filter editor whose start-up could not read the template's groups: it shows an empty tree,
// and its OK keeps every filter the template stores (it deletes nothing and closes as Cancel).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "erpsim/Faults.h"
#include "tests/designer/filter/FilterEditorFixture.h"
#include "tests/designer/filter/StoredFilters.h"

namespace designer::filter {
namespace {

namespace forms = platform::forms;
using platform::bridge::ProcedureClass;

// The MappingManager procedure numbers this test arms or watches: the start-up's read of the
// template's groups is made to fail, and OK must then call neither the property delete nor the
// filter write.
constexpr long kReadTemplateGroups = 105;
constexpr long kDeleteTemplateProperty = 131;
constexpr long kWriteTemplateFilters = 154;

class DialogGuardsFilterTest : public FilterEditorTest {};

TEST_F(DialogGuardsFilterTest, OkAfterTheGroupsCouldNotBeReadKeepsEveryStoredFilter) {
  struct Case {
    const char* host;
    std::string_view templateName;
    std::function<frmFilterData&()> open;
    std::size_t resets;  // the add-in told on OK and on the unload, in Excel only
  };
  const Case cases[] = {
      {"Excel", erpsim::kDemoExcelTemplate, [&]() -> frmFilterData& { return OpenFromExcel(); }, 2},
      {"Word", erpsim::kDemoWordTemplate,
       [&]() -> frmFilterData& { return OpenFromWord("Quantity"); }, 0},
  };
  // The assertion below needs each case's template to store at least one filter, so the Word demo
  // template gets one here before any case runs.
  Sql("INSERT INTO template_filters (template, group_id, sequence, filter_id, and_or, "
      "filter_type, filter, fixed_value) VALUES ('" +
      std::string(erpsim::kDemoWordTemplate) + "', 1, 1, 1, '0', '3', '5000', 1)");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host);
    const std::string templateName(c.templateName);
    const auto before = StoredFilters(erp.database(), templateName);
    const std::size_t boxesBefore = user.Boxes().size();
    ASSERT_FALSE(before.empty());
    // Only the next group read fails, so the editor's start-up takes the error path and fills no
    // tree.
    erp.faults().FailNext(ProcedureClass::MappingManager, kReadTemplateGroups,
                          erpsim::Fault::Bridge("The groups are offline."));
    user.WillAnswer(forms::vbOK, "The groups are offline.");
    auto& editor = c.open();
    ASSERT_TRUE(editor.IsLoaded());
    EXPECT_EQ(editor.trvFilterData.Nodes().Count(), 0);
    // Counted after the start-up, so only the runs brought by OK and the unload count; Word
    // expects none.
    const std::size_t resetsBefore =
        excelFixture.addIn().RunsOf("ResetMWBStartedProperties").size();
    // Cleared so the two call checks below see only what OK itself calls.
    erp.log().Clear();

    editor.cmdOK.UserClick();

    EXPECT_FALSE(editor.IsLoaded());
    EXPECT_TRUE(erp.log().CallsOf(ProcedureClass::MappingManager, kDeleteTemplateProperty).empty());
    EXPECT_TRUE(erp.log().CallsOf(ProcedureClass::MappingManager, kWriteTemplateFilters).empty());
    EXPECT_EQ(StoredFilters(erp.database(), templateName), before);
    EXPECT_EQ(excelFixture.addIn().RunsOf("ResetMWBStartedProperties").size() - resetsBefore,
              c.resets);
    // The count started before the editor was opened, so a rise of one means OK showed no box of
    // its own.
    EXPECT_EQ(user.Boxes().size() - boxesBefore, 1u) << "only the start-up's error";
  }
}

}  // namespace
}  // namespace designer::filter
