// The test-run road as its clients start it: a Word template's macro runs its template on the ERP's
// table with a range changed; the Excel menu library opens it on a template without a table, on
// one whose table the user types or chooses in the tables chooser.
#include "designer/admin/frmTablesQarnTemplate.h"
#include "tests/designer/admin/TestRunFixture.h"

namespace designer::admin {
namespace {

namespace forms = platform::forms;
using Texts = std::vector<std::string>;

class TestRunRoadTest : public TestRunTest {};

TEST_F(TestRunRoadTest, AWordTemplateRunsOnItsTableWithTheRangesTyped) {
  OpenTest(kWordClass, wordTemplate);
  auto& dialog = Dialog();
  EXPECT_TRUE(dialog.Visible());
  EXPECT_EQ(dialog.HelpContextID(), 8);
  EXPECT_EQ(dialog.txtTemplateName.Text(), wordTemplate);
  EXPECT_EQ(dialog.txtTemplateTable.Text(), "SAORDHDR");
  EXPECT_EQ(dialog.txtTemplateTableDescription.Text(), "Sales orders");
  EXPECT_TRUE(dialog.txtTemplateTable.Locked());
  EXPECT_FALSE(dialog.imgZoomTables.Visible());
  EXPECT_EQ(Rows(dialog),
            (Texts{"Order number||", "Order date|2024/01/01|2024/12/31", "Order status||"}));
  // The enumeration and the date rows have their pickers; the order number has none.
  EXPECT_FALSE(dialog.cmdZoom[0].Visible());
  EXPECT_TRUE(dialog.cmdZoom[1].Visible() && dialog.cmdZoom[7].Visible());
  EXPECT_TRUE(dialog.cmdZoom[2].Visible() && dialog.cmdZoom[8].Visible());
  EXPECT_TRUE(dialog.cmdTest.Enabled() && dialog.cmdDefaults.Enabled());
  EXPECT_EQ(TemplateManagerCalls(), (std::vector<long>{113, 103}));

  Retype(dialog.txtFieldFrom[1], "2024/03/01");
  Retype(dialog.txtFieldTo[1], "2024/03/31");
  erp.log().Clear();
  dialog.cmdTest.UserClick();

  EXPECT_EQ(TemplateManagerCalls(), (std::vector<long>{111}));
  EXPECT_EQ(SentRuns(), (std::vector<Texts>{{wordTemplate, "SAORDHDR", "", "20240301", "", "", "",
                                             "", "", "20240331", "", "", "", ""}}));
  EXPECT_FALSE(DialogOpen());
  EXPECT_TRUE(user.Boxes().empty());
  // The orders of March: the demo's requests first, then the new one.
  EXPECT_EQ(Requests(wordTemplate), (Texts{"1,2,3,4", "1,2"}));
}

// A template without a table opens without rows, with Test and Defaults disabled.
TEST_F(TestRunRoadTest, AnExcelTemplateWithoutATableOpensWithoutRows) {
  erp.database()
      .Prepare("INSERT INTO templates (name, host_kind) VALUES ('Blank Sheet.xlt', 2)")
      .Run();
  OpenTest(kExcelClass, "Blank Sheet.xlt");
  auto& dialog = Dialog();
  EXPECT_EQ(dialog.HelpContextID(), 108);
  EXPECT_EQ(dialog.txtTemplateTable.Text(), "");
  EXPECT_FALSE(dialog.txtTemplateTable.Locked());
  EXPECT_TRUE(dialog.imgZoomTables.Visible());
  EXPECT_FALSE(dialog.fraSelectionData.Visible());
  EXPECT_FALSE(dialog.cmdTest.Enabled() || dialog.cmdDefaults.Enabled());
  EXPECT_EQ(dialog.Height(), dialog.KeptFormHeight - dialog.KeptFrameHeight);
  EXPECT_EQ(dialog.cmdCancel.Top(), dialog.KeptButtonTop - dialog.KeptFrameHeight);
  EXPECT_EQ(TemplateManagerCalls(), (std::vector<long>{113}));
}

// A table typed in capitals is checked in lower case; one of another template is refused with
// the focus kept and the rows hidden; the chooser then offers the template's own tables, and the
// one chosen makes the dialog ready to run.
TEST_F(TestRunRoadTest, AnExcelTemplatesTableIsTypedOrChosen) {
  OpenTest(kExcelClass, excelTemplate);
  auto& dialog = Dialog();
  EXPECT_EQ(dialog.txtTemplateTable.Text(), "SACUSCUS");
  EXPECT_EQ(Rows(dialog), (Texts{"Customer number|1001|1004", "Customer group||"}));

  Retype(dialog.txtTemplateTable, "SAORDHDR");
  dialog.txtFieldFrom[0].UserFocus();
  EXPECT_EQ(dialog.txtTemplateTable.Text(), "saordhdr");
  EXPECT_EQ(erp.log().CallsOf(TM, 136).size(), 1u);
  EXPECT_EQ(platform::automation::CStr(erp.log().CallsOf(TM, 136)[0].arguments[1].value),
            "saordhdr");
  EXPECT_EQ(dialog.txtTemplateTableDescription.Text(), "Sales orders");
  EXPECT_EQ(Rows(dialog).size(), 3u);
  EXPECT_TRUE(dialog.fraSelectionData.Visible());
  EXPECT_TRUE(dialog.txtFieldFrom[0].HasFocus());

  user.WillAnswer(forms::vbOK, "is not a table of the template");
  Retype(dialog.txtTemplateTable, "PEEMPPAY");
  dialog.txtFieldFrom[0].UserFocus();
  EXPECT_EQ(user.Boxes().back().title, kNoTitleOfItsOwn);
  EXPECT_TRUE(dialog.txtTemplateTable.HasFocus());
  EXPECT_EQ(dialog.txtTemplateTableDescription.Text(), "");
  EXPECT_FALSE(dialog.fraSelectionData.Visible());
  EXPECT_FALSE(dialog.cmdTest.Enabled() || dialog.cmdDefaults.Enabled());

  user.OnModal("frmTablesQarnTemplate", [](forms::Form& form) {
    auto& chooser = static_cast<frmTablesQarnTemplate&>(form);
    // The typed table is no table of the template: nothing is preselected.
    for (const auto* row : chooser.lvTables.ListItems().All()) EXPECT_FALSE(row->Selected());
    chooser.lvTables.UserDblClickItem(chooser.lvTables.ListItems().Item(3));
  });
  dialog.imgZoomTables.UserClick();
  EXPECT_EQ(dialog.txtTemplateTable.Text(), "SAORDHDR");
  EXPECT_EQ(dialog.txtTemplateTableDescription.Text(), "Sales orders");
  EXPECT_EQ(Rows(dialog).size(), 3u);
  EXPECT_TRUE(dialog.fraSelectionData.Visible());
  EXPECT_TRUE(dialog.cmdTest.Enabled() && dialog.cmdDefaults.Enabled());

  erp.log().Clear();
  dialog.cmdTest.UserClick();
  EXPECT_EQ(SentRuns().size(), 1u);
  EXPECT_FALSE(DialogOpen());
}

}  // namespace
}  // namespace designer::admin
