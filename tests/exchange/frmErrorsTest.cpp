// The error list of a workbook save: its texts, its size limits and layout, Go to Row and the
// failures of Go to Row and Retry, which never end the server's process.
#include "exchange/frmErrors.h"

#include <gtest/gtest.h>

#include <string>

#include "exchange/CellbarrowState.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Application.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/forms/DefaultInstance.h"
#include "tests/exchange/WorkbookFillFixture.h"

namespace exchange {
namespace {

namespace forms = platform::forms;

// Go to Row and Retry act on the workbook kept in the process state, so the fixture stores book
// and excel there. It also gives the workbook a second sheet for the row tests.
class frmErrorsTest : public WorkbookFillFixture {
 protected:
  frmErrorsTest() {
    // GoToRowAndRetryShowTheirFailuresAndKeepTheServerRunning clears this later to make Retry
    // fail.
    state().SavedWorkbook = book;
    state().ExcelApp = excel;
    book->Worksheets()->Add();  // "Sheet2", before Sheet1
    // Item 2 is then Sheet1. Activating it keeps Sheet1 active, the sheet that the fixture's Name
    // and Text helpers address.
    book->Worksheets()->Item(2)->Activate();
  }

  CellbarrowState& state() { return process->State<CellbarrowState>(); }
  std::shared_ptr<frmErrors> List() { return forms::DefaultInstance<frmErrors>(*process); }
  std::shared_ptr<frmErrors> Shown(std::initializer_list<ErrorLine> lines) {
    auto list = List();
    // Clearing first drops any lines left from an earlier use of the same default instance.
    list->ClearLines();
    for (const auto& line : lines) list->AddLine(line);
    // The form is shown modeless, so the test keeps running and can click the form's buttons while
    // it is shown.
    list->Show(forms::vbModeless);
    return list;
  }
  std::string ActiveSheet() { return excel->ActiveSheet()->Name(); }
  std::string Selection() {
    // Selection is a Variant holding an object. Cast to a Range, its Address is absolute, such as
    // "$7:$7" for a whole row.
    return std::dynamic_pointer_cast<platform::excel::Range>(excel->Selection().AsObject())
        ->Address();
  }
};

TEST_F(frmErrorsTest, LoadSetsTheTexts) {
  auto list = List();
  list->Load();
  EXPECT_EQ(list->Caption(), "Errors saving to the ERP");
  EXPECT_EQ(list->lblError.Caption(), "The following rows could not be saved to the ERP:");
  EXPECT_EQ(list->lvwErrors.ColumnHeaders().Item(1).Text(), "Row");
  EXPECT_EQ(list->lvwErrors.ColumnHeaders().Item(2).Text(), "Reason");
  EXPECT_EQ(list->cmdGoTo.Caption(), "&Go to Row");
  EXPECT_EQ(list->cmdRetry.Caption(), "&Retry");
  EXPECT_EQ(list->cmdClose.Caption(), "&Close");
  EXPECT_TRUE(list->cmdGoTo.Default());
  EXPECT_TRUE(list->cmdClose.Cancel());
}

TEST_F(frmErrorsTest, ResizeKeepsAMinimumSizeTheListFillingAndTheButtonsOnTheRight) {
  // Widths are kept at least 5500 and heights at least 2500. For example, 4000 by 2000 stays 5500
  // by 2500, and 5499 becomes 5500.
  struct Case {
    long width, height;          // as the user drags it
    long keptWidth, keptHeight;  // as the window stays
  } const cases[] = {{9000, 4000, 9000, 4000},
                     {4000, 2000, 5500, 2500},
                     {5499, 6000, 5500, 6000},
                     {8000, 2499, 8000, 2500}};
  auto list = Shown({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    list->Move(list->Left(), list->Top(), c.width, c.height);
    EXPECT_EQ(list->Width(), c.keptWidth);
    EXPECT_EQ(list->Height(), c.keptHeight);
    auto& errors = list->lvwErrors;
    // The list fills the window less 1875 in width and 990 in height. For example, a width of 9000
    // gives a list 7125 wide.
    EXPECT_EQ(errors.Width(), c.keptWidth - 1875);
    EXPECT_EQ(errors.Height(), c.keptHeight - 990);
    // The Reason column takes the list width left after the Row column, less 80.
    EXPECT_FLOAT_EQ(
        errors.ColumnHeaders().Item(2).Width(),
        static_cast<float>(errors.Width()) - errors.ColumnHeaders().Item(1).Width() - 80);
    // Close sits 240 from the right edge, with its bottom level with the list's bottom.
    EXPECT_EQ(list->cmdClose.Left(), c.keptWidth - list->cmdClose.Width() - 240);
    EXPECT_EQ(list->cmdClose.Top() + list->cmdClose.Height(), errors.Top() + errors.Height());
    EXPECT_EQ(list->cmdGoTo.Left(), list->cmdClose.Left());
    EXPECT_EQ(list->cmdRetry.Left(), list->cmdClose.Left());
    // Go to Row and Retry keep fixed tops of 480 and 960 at every size.
    EXPECT_EQ(list->cmdGoTo.Top(), 480);
    EXPECT_EQ(list->cmdRetry.Top(), 960);
  }
}

TEST_F(frmErrorsTest, GoToRowShowsTheLinesRowOfTheSavedWorkbookInExcel) {
  // The other workbook is left active, so Go to Row has to bring the saved workbook forward.
  auto other = excel->Workbooks()->Add();  // the user works in another workbook meanwhile
  // Each line carries a sheet and row, a reason and a tag. The row shows as "Sheet!R<row>", and
  // the reason goes into both the sub-item and the tooltip.
  auto list = Shown({{ErrorRow{"Sheet1", 7}, "refused", Variant(3)},
                     {ErrorRow{"Sheet2", 4}, "refused too", Variant(5)}});
  auto& items = list->lvwErrors.ListItems();
  EXPECT_EQ(items.Item(Variant(1)).Text(), "Sheet1!R7");
  EXPECT_EQ(items.Item(Variant(2)).SubItems(1), "refused too");
  EXPECT_EQ(items.Item(Variant(2)).ToolTipText(), "refused too");
  EXPECT_EQ(platform::automation::CLng(items.Item(Variant(2)).Tag()), 5);

  list->lvwErrors.UserClickItem(items.Item(Variant(1)));
  list->cmdGoTo.UserClick();
  EXPECT_TRUE(excel->Visible());
  EXPECT_EQ(excel->ActiveWorkbook().Shared(), book);
  EXPECT_EQ(ActiveSheet(), "Sheet1");
  EXPECT_EQ(Selection(), "$7:$7");

  other->Activate();
  // A double click on a line does what Go to Row does, and the list stays visible.
  list->lvwErrors.UserDblClickItem(items.Item(Variant(2)));
  EXPECT_EQ(excel->ActiveWorkbook().Shared(), book);
  EXPECT_EQ(ActiveSheet(), "Sheet2");
  EXPECT_EQ(Selection(), "$4:$4");
  EXPECT_TRUE(list->Visible());
}

TEST_F(frmErrorsTest, GoToRowAndRetryShowTheirFailuresAndKeepTheServerRunning) {
  // One OK answer is queued for each of the three message boxes expected below.
  user.WillAnswer(forms::vbOK).WillAnswer(forms::vbOK).WillAnswer(forms::vbOK);
  auto list = Shown({});
  const std::string caption = list->Caption();
  // With no line selected, this gives the first box.
  list->cmdGoTo.UserClick();  // nothing to select
  list->AddLine({std::nullopt, "record unknown", Variant(40)});
  list->AddLine({ErrorRow{"Gone", 2}, "refused", Variant(0)});
  auto& items = list->lvwErrors.ListItems();
  list->lvwErrors.UserClickItem(items.Item(Variant(1)));
  list->cmdGoTo.UserClick();  // a line without a row: passed over
  list->lvwErrors.UserClickItem(items.Item(Variant(2)));
  // Selecting a row on a sheet the workbook does not have gives the "Subscript out of range" box.
  list->cmdGoTo.UserClick();  // a sheet that is gone
  state().SavedWorkbook = nullptr;
  list->cmdRetry.UserClick();  // no saved workbook

  ASSERT_EQ(user.Boxes().size(), 3u);
  EXPECT_EQ(user.Boxes()[0].prompt, "Object variable or With block variable not set");
  EXPECT_EQ(user.Boxes()[1].prompt, "Subscript out of range");
  EXPECT_EQ(user.Boxes()[2].prompt, "Object variable or With block variable not set");
  // Every box is titled with the list's caption.
  for (const auto& box : user.Boxes()) EXPECT_EQ(box.title, caption);
  EXPECT_FALSE(process->ended());
  EXPECT_TRUE(list->IsLoaded());

  list->cmdClose.UserClick();
  EXPECT_FALSE(list->IsLoaded());
}

}  // namespace
}  // namespace exchange
