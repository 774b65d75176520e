// The road into the field selection dialog: a Word macro or the Excel add-in calls a member, the
// member returns with the dialog shown, and the dialog's start-up step, 100 ms later, shows the
// template's tables from the ERP.
#include <functional>
#include <vector>

#include "designer/select/frmMain.h"
#include "erp/DIVereve.h"
#include "erpsim/DemoCompany.h"
#include "tests/designer/entry/EntryFixture.h"

namespace designer::entry {
namespace {

namespace forms = platform::forms;

class FieldSelectionRoadTest : public EntryTest {
 protected:
  std::vector<std::string> Roots(const select::frmMain& dialog) {
    std::vector<std::string> roots;
    for (forms::Node* node : dialog.TreeView1.Nodes().All())
      if (!node->Parent()) roots.push_back(node->Text());
    return roots;
  }
};

TEST_F(FieldSelectionRoadTest, TheDialogOpensOnTheTemplatesTablesAfterTheMemberReturned) {
  struct Case {
    const char* what;
    std::function<void()> call;
    std::vector<std::string> roots;
    std::string location;
  };
  std::string wordTemplate(erpsim::kDemoWordTemplate);
  std::string excelTemplate(erpsim::kDemoExcelTemplate);
  const std::vector<Case> cases = {
      {"Word StartMarrowby",
       [&] {
         auto w = NewWord();
         WordObject()->StartMarrowby(w.document, w.word, wordTemplate);
       },
       {"Sales orders"},
       ""},
      {"Excel StartMarrowby",
       [&] {
         auto x = NewExcel();
         ExcelObject()->StartMarrowby(x.book, x.excel, excelTemplate);
       },
       {"Customers", "Items"},
       "Sheet1!$A$1"},
      {"Excel LinkExistingExcelToQarn",
       [&] {
         // The member opens no ERP user session: an earlier member of the add-in has.
         EXPECT_TRUE(erp::DIVereve::EnsureErpSession(*process));
         auto x = NewExcel();
         ExcelObject()->LinkExistingExcelToQarn(x.book, x.excel, excelTemplate);
       },
       {"Customers", "Items"},
       "Sheet1!$A$1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    process = StartMarrowbyProcess();
    c.call();
    auto dialog = forms::FindDefaultInstance<select::frmMain>(*process);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Visible());
    EXPECT_TRUE(context().StartedFromMainForm);
    EXPECT_EQ(dialog->TreeView1.Nodes().Count(), 0) << "nothing read before the member returned";

    machine().clock().Advance(100);
    EXPECT_EQ(Roots(*dialog), c.roots);
    EXPECT_EQ(dialog->txtLocation.Text(), c.location);
    EXPECT_GT(dialog->ListView1.ListItems().Count(), 0);
    EXPECT_TRUE(user.Boxes().empty());
  }
}

}  // namespace
}  // namespace designer::entry
