// What a Contact the add-in keeps for its Excel must not do: go "back to the template" from a
// workbook that is no test workbook, or work on a bar an earlier member left behind when the
// runtime bar is missing.
#include <gtest/gtest.h>

#include <string>

#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBars.h"
#include "tests/addin/ContactFixture.h"
#include "tests/support/RuntimeWorkbooks.h"

namespace addin {
namespace {

namespace automation = platform::automation;

class AddInEventsKnobworkTest : public ContactFixture {
 protected:
  AddInEventsKnobworkTest() { RegisterLanguage("20"); }

  std::shared_ptr<platform::excel::Application> excel = excelFixture.StartExcel();
  platform::automation::ObjectRef contact = NewContact();
  Contact& typed = Typed(contact);
};

// An ordinary workbook made from a template names it by "Template" but carries no
// "TestFromTemplate": neither member closes it or touches the workbook its "Template" names.
TEST_F(AddInEventsKnobworkTest, BackToTheTemplateActsOnlyOnATestWorkbook) {
  auto named = excel->ActiveWorkbook().Shared();  // Book1, the name the workbook's "Template" gives
  const double width = automation::CDbl(named->Worksheets()->Item(1)->Columns(2)->ColumnWidth());
  auto book = testing_support::RuntimeWorkbook(*excel, {.templateName = named->Name()});
  book->Worksheets()->Item(1)->Columns(2)->SetColumnWidth(width + 10);
  book->Worksheets()->Item(1)->Range("C1")->SetValue(Variant("work"));

  typed.CopyColumnWidthsToTemplate(excel);
  typed.GoToTemplate(excel);

  EXPECT_FALSE(book->closed()) << "the user's work stays open";
  EXPECT_EQ(excel->ActiveWorkbook().Shared(), book);
  EXPECT_EQ(automation::CDbl(named->Worksheets()->Item(1)->Columns(2)->ColumnWidth()), width);
  EXPECT_TRUE(user.Boxes().empty());
}

// The Contact keeps the File bar from its NewQarnEntry; without a runtime bar, entering runtime
// mode shortens no macro of the File bar.
TEST_F(AddInEventsKnobworkTest, AMissingRuntimeBarLeavesExcelsFileBarAlone) {
  typed.NewQarnEntry(excel);
  auto own = excel->CommandBars()->Item("File")->Controls()->Add(Variant(1L));
  own->SetCaption("My Macro");
  own->SetOnAction("Personal.xls!MyMacro");
  excel->CommandBars()->Item("Qarn Runtime")->Delete();
  testing_support::RuntimeWorkbook(*excel, {});

  typed.QarnStandaloneRuntime(excel);
  typed.DisableQarnStandaloneRuntime(excel, true, true);

  EXPECT_EQ(excel->CommandBars()->Item("File")->Controls()->Item("My Macro")->OnAction(),
            "Personal.xls!MyMacro");
}

}  // namespace
}  // namespace addin
