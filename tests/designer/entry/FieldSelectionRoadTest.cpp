// The road into the field selection dialog: a Word macro or the Excel add-in calls a member, the
// member returns with the dialog shown, and the dialog's start-up step, 100 ms later, shows the
// template's tables from the ERP.
#include <functional>
#include <vector>

#include "designer/select/frmMain.h"
#include "erp/DIVereve.h"
#include "erpsim/DemoCompany.h"
#include "platform/automation/Conversions.h"
#include "platform/word/Bookmarks.h"
#include "platform/word/Document.h"
#include "platform/word/FormFields.h"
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

// From a Word template's macro to the mapping in the ERP: the designer chooses two fields of the
// main table and inserts them; the document gets their form fields, the ERP their rows, and the
// designer's process ends with its dialog.
TEST_F(FieldSelectionRoadTest, WordInsertWritesFormFieldsAndSavesTheMapping) {
  std::string wordTemplate(erpsim::kDemoWordTemplate);
  auto w = NewWord();
  WordObject()->StartMarrowby(w.document, w.word, wordTemplate);
  machine().clock().Advance(100);
  auto dialog = forms::FindDefaultInstance<select::frmMain>(*process);
  ASSERT_NE(dialog, nullptr);
  ASSERT_GE(dialog->ListView1.ListItems().Count(), 2);
  dialog->ListView1.UserFocus();
  dialog->cmdSelect.UserClick();
  dialog->cmdSelect.UserClick();
  std::vector<std::string> names;
  for (auto* row : dialog->ListView2.ListItems().All())
    names.push_back(platform::automation::CStr(row->Tag()));
  ASSERT_EQ(names.size(), 2u);
  const long fieldsBefore = w.document->FormFields()->Count();
  const auto writesBefore =
      erp.log().CallsOf(platform::bridge::ProcedureClass::MappingManager, 126).size();

  // Nothing else holds the process: with the dialog gone it ends.
  process->RunAtBoundary([&] { dialog->cmdInsert.UserClick(); });

  EXPECT_FALSE(dialog->IsLoaded());
  EXPECT_TRUE(process->ended());
  EXPECT_EQ(w.document->FormFields()->Count(), fieldsBefore + 2);
  for (const auto& name : names) EXPECT_TRUE(w.document->Bookmarks()->Exists(name)) << name;
  EXPECT_EQ(erp.log().CallsOf(platform::bridge::ProcedureClass::MappingManager, 126).size(),
            writesBefore + 1);
  EXPECT_TRUE(user.Boxes().empty());
}

}  // namespace
}  // namespace designer::entry
