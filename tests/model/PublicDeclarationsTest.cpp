/*
 * Tests the public helpers: IsQualifiedKind over segment kinds, GoToExcelCell inside a model test
 * process, and TreeNodeExists against a tree form. GoToExcelCell parses a "Sheet!$Col$Row"
 * location into the designer context's sheet and cell and selects that cell in Excel.
 * InsertLocationTest gives the DesignerContext the fixture's Excel and renames the second
 * worksheet "Data", so two sheets can be addressed. ErrorOf turns a thrown automation error into
 * its number, and returns 0 on success.
 */
#include "model/PublicDeclarations.h"

#include <gtest/gtest.h>

#include "platform/automation/AutomationError.h"
#include "platform/excel/Excel.h"
#include "tests/model/ModelTestProcess.h"
#include "tests/model/TreeForm.h"
#include "tests/support/ExcelFixture.h"

namespace model {
namespace {

TEST(PublicDeclarations, OnlyTableKindsAreUnqualified) {
  struct Case {
    std::int32_t kind, qualified;
  } cases[] = {{1, 0}, {3, 0}, {4, 0}, {6, 0}, {2, 1}, {5, 1}, {0, 1}, {7, 1}};
  // Among the kinds tested, only 1, 3, 4 and 6 give 0; 2, 5, 0 and 7 give 1.
  for (const auto& c : cases) EXPECT_EQ(IsQualifiedKind(c.kind), c.qualified) << c.kind;
}

class InsertLocationTest : public ModelTestProcess {
 protected:
  InsertLocationTest() {
    context().ExcelApplication = excel;
    excel->ActiveWorkbook()->Worksheets()->Item(2)->SetName("Data");
  }
  long ErrorOf(std::string_view location) {
    try {
      GoToExcelCell(*process, location);
    } catch (const platform::automation::AutomationError& e) {
      return e.number();
    }
    return 0;
  }
  testing_support::ExcelFixture fixture{m.machine()};
  std::shared_ptr<platform::excel::Application> excel = fixture.StartExcel();
};

TEST_F(InsertLocationTest, TheLocationIsParsedAndTheCellSelected) {
  // Columns are letters in base 26 with A as 1. AB is 1·26+2 = 28, AAA is 676+26+1 = 703, and XFD
  // is 24·676+6·26+4 = 16384.
  struct Case {
    const char* location;
    const char* sheet;
    std::int32_t row, column;
    const char* address;
  } cases[] = {
      {"Sheet1!$C$5", "Sheet1", 5, 3, "$C$5"},
      {"Data!$AB$12", "Data", 12, 28, "$AB$12"},
      {"Sheet1!$XFD$3", "Sheet1", 3, 16384, "$XFD$3"},
      {"Data!$AAA$1", "Data", 1, 703, "$AAA$1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorOf(c.location), 0) << c.location;
    EXPECT_EQ(context().ExcelSheet, c.sheet);
    // ExcelCell holds the row at index 0 and the column at index 1.
    EXPECT_EQ(context().ExcelCell[0], c.row);
    EXPECT_EQ(context().ExcelCell[1], c.column);
    EXPECT_EQ(excel->ActiveSheet()->Name(), c.sheet);
    EXPECT_EQ(excel->ActiveCell()->Address(), c.address);
  }
}

TEST_F(InsertLocationTest, ABadLocationFailsAtItsStepKeepingWhatWasSet) {
  ASSERT_EQ(ErrorOf("Data!$B$2"), 0);
  // "$C5" lacks the '$' before the row. The failure comes after the sheet name was stored but
  // before the row or the selection changed, so row 2 and cell $B$2 remain.
  EXPECT_EQ(ErrorOf("Sheet1!$C5"), platform::automation::err::kInvalidProcedureCall);
  EXPECT_EQ(context().ExcelSheet, "Sheet1") << "the sheet was taken before the failure";
  EXPECT_EQ(context().ExcelCell[0], 2);
  EXPECT_EQ(excel->ActiveCell()->Address(), "$B$2") << "nothing selected";
  // A location with no sheet part fails with the same error.
  EXPECT_EQ(ErrorOf("$C$5"), platform::automation::err::kInvalidProcedureCall);
  // An unknown sheet and row 0 only need to fail with some nonzero number.
  EXPECT_NE(ErrorOf("Missing!$C$5"), 0);
  EXPECT_NE(ErrorOf("Sheet1!$C$0"), 0);
}

TEST_F(InsertLocationTest, TreeNodeExists) {
  auto form = platform::forms::New<frmTree>(*process);
  form->Node("SACUSCUS$ 1|", "Customers");
  form->TreeView1.Nodes().Add(Variant("SACUSCUS$ 1|"), platform::forms::tvwChild,
                              "SACUSCUS$ 1|SAORDHDR by customer$ 4|", "Orders");
  form->TreeView1.Nodes()(Variant("SACUSCUS$ 1|")).SetExpanded(true);
  EXPECT_TRUE(TreeNodeExists(form->TreeView1, "SACUSCUS$ 1|"));
  // The child under the expanded root is found by its full key in another casing; a key that is
  // not present or empty matches nothing.
  EXPECT_TRUE(TreeNodeExists(form->TreeView1, "sacuscus$ 1|saordhdr BY customer$ 4|"));
  EXPECT_FALSE(TreeNodeExists(form->TreeView1, "SACUSCUS$ 1|SACUSADR by customer$ 4|"));
  EXPECT_FALSE(TreeNodeExists(form->TreeView1, ""));
}

}  // namespace
}  // namespace model
