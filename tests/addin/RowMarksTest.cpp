// Rows marked for deletion: what a click of the delete toggle marks and unmarks, the cache of rows
// blocks, the toggle's timer, and the marks as the workbook save reads them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "tests/addin/RowMarksFixture.h"
#include "tests/exchange/SentRecordLists.h"
#include "tests/support/Errors.h"

namespace addin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::ErrorNumberOf;
using Block = testing_support::RuntimeMarkers::Block;

using KnobworkRowMarksTest = RowMarksFixture;

// Each case runs on a fresh workbook. The before selections are toggled on the sheet Book left
// active, then the case's sheet is activated and its selection is toggled once. The expected marks
// are in the order the Names collection lists them.
TEST_F(KnobworkRowMarksTest, TheToggleMarksAndUnmarksTheSelectedDataRows) {
  struct Case {
    std::string_view name;
    std::vector<Block> blocks;
    std::vector<std::string> before;  // selections toggled first, on Data
    std::string sheet;                // the active sheet of the selection
    std::string selection;
    std::vector<std::string> marks;
    std::vector<long> struck;  // on the selection's sheet
  };
  // A block is its sheet, its first row and its count of data rows: {"Data", 5, 5} has data rows 5
  // to 9 and a last row 10, which is never marked, while {"Data", 11, 0} has no data row at all.
  const std::vector<Block> dataRows5To9{{"Data", 5, 5}};
  // In the second case A6, A8 and A9 take marks 0, 1 and 2, and toggling A8 again frees mark 1.
  // Rows 7 and 8 then take the free 1 and the next unused 3. In the third case row 5 frees mark 0
  // and row 6 takes it.
  const Case cases[] = {
      {"rows 5 to 7 of a block with data rows 5 to 9",
       dataRows5To9,
       {},
       "Data",
       "5:7",
       {"QarnDestroy0 =Data!$5:$5", "QarnDestroy1 =Data!$6:$6", "QarnDestroy2 =Data!$7:$7"},
       {5, 6, 7}},
      {"marks 0 and 2 exist: the new ones take 1 and 3",
       dataRows5To9,
       {"A6", "A8", "A9", "A8"},
       "Data",
       "A7:A8",
       {"QarnDestroy0 =Data!$6:$6", "QarnDestroy1 =Data!$7:$7", "QarnDestroy2 =Data!$9:$9",
        "QarnDestroy3 =Data!$8:$8"},
       {6, 7, 8, 9}},
      {"a marked and an unmarked row each flip",
       dataRows5To9,
       {"A5"},
       "Data",
       "B5:B6",
       {"QarnDestroy0 =Data!$6:$6"},
       {6}},
      {"the last row of a block and a one-row block are never marked",
       {{"Data", 5, 5}, {"Data", 11, 0}},
       {},
       "Data",
       "10:11",
       {},
       {}},
      {"of several areas only the first counts",
       dataRows5To9,
       {},
       "Data",
       "A5,A8:A9",
       {"QarnDestroy0 =Data!$5:$5"},
       {5}},
      {"a whole column: every data row of the active sheet's blocks",
       {{"Data", 2, 2}, {"Data", 8, 1}, {"Other", 5, 1}},
       {},
       "Data",
       "C:C",
       {"QarnDestroy0 =Data!$2:$2", "QarnDestroy1 =Data!$3:$3", "QarnDestroy2 =Data!$8:$8"},
       {2, 3, 8}},
      {"two sheets with blocks at the same rows: only the active sheet's",
       {{"Data", 5, 5}, {"Other", 5, 5}},
       {},
       "Other",
       "A6",
       {"QarnDestroy0 =Other!$6:$6"},
       {6}},
      {"rows of a sheet without blocks", dataRows5To9, {}, "Other", "5:7", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Marks and StruckRows read the active workbook, which is the one Book just made, so marks
    // left by earlier cases don't count.
    Book(c.blocks);
    for (const auto& selection : c.before) Toggle(selection);
    excel->ActiveWorkbook()->Worksheets()->Item(c.sheet)->Activate();
    Toggle(c.selection);
    EXPECT_EQ(Marks(), c.marks);
    EXPECT_EQ(StruckRows(c.sheet), c.struck);
  }
}

// The toggle starts disabled and down, and one click makes it enabled and up on both bars. C6 is
// struck before row 6 is marked, so unmarking has to clear the strikethrough of the whole row, not
// only what marking set.
TEST_F(KnobworkRowMarksTest,
       AfterAToggleTheToggleIsEnabledAndUpAndUnmarkingClearsOldStrikethrough) {
  Book({{"Data", 5, 5}});
  EnterRuntime();
  const auto sheet = excel->ActiveSheet();
  sheet->Range("C6")->Font()->SetStrikethrough(true);
  Typed(contact).DisableQarnStandaloneRuntime(excel, true, false, false,
                                              platform::office::msoButtonDown);
  Toggle("6:6");
  EXPECT_EQ(ToggleState(), "+up +up ");
  EXPECT_THAT(StruckRows("Data"), ElementsAre(6));
  Toggle("6:6");
  EXPECT_THAT(Marks(), IsEmpty());
  EXPECT_FALSE(sheet->Range("C6")->Font()->Strikethrough().AsBool()) << "the whole row is cleared";
}

TEST_F(KnobworkRowMarksTest, WithoutASessionOrARangeNothingIsMarked) {
  Book({{"Data", 5, 5}});
  excel->ActiveSheet()->Range("A5")->Select();
  // With the session context faked empty, the toggle raises error 513 after one message box, which
  // is answered with OK. The fault is reset before the next step.
  erp.faults().contextEmpty = true;
  user.WillAnswer(platform::forms::vbOK);
  EXPECT_EQ(ErrorNumberOf([&] { Call(contact, "ToggleDeleteRecords", {Object(excel)}); }), 513);
  EXPECT_EQ(user.Boxes().size(), 1u);
  erp.faults().contextEmpty = false;

  // With the sheet itself selected there is no range, and the toggle raises error 13.
  excel->SelectObject(excel->ActiveSheet());  // a drawing object, say: no range of cells
  EXPECT_EQ(ErrorNumberOf([&] { Call(contact, "ToggleDeleteRecords", {Object(excel)}); }), 13);
  EXPECT_THAT(Marks(), IsEmpty());
}

// The cache of rows blocks: kept while its first block can be read in the workbook it was built
// from, rebuilt otherwise; a rebuild ends at a Name of another kind once rows were collected.
TEST_F(KnobworkRowMarksTest, TheBlockCacheServesItsWorkbookUntilItsFirstBlockGoes) {
  const auto book = Book({{"Data", 5, 2}});
  Toggle("A5");  // builds the cache
  // The block spans rows 5 to 7, with data rows 5 and 6. QarnRows7, rows 20 to 22, is added after
  // the cache was built. It is found only once QarnRows0 is deleted and the next toggle rebuilds
  // the cache.
  book->Names()->Add("QarnRows7", Variant(book->Worksheets()->Item("Data")->Range("20:22")));
  Toggle("A20");
  EXPECT_THAT(Marks(), ElementsAre("QarnDestroy0 =Data!$5:$5"))
      << "a block added later is not seen";

  book->Names()->Item("QarnRows0")->Delete();
  Toggle("A20");
  EXPECT_THAT(Marks(), ElementsAre("QarnDestroy0 =Data!$5:$5", "QarnDestroy1 =Data!$20:$20"));
}

TEST_F(KnobworkRowMarksTest, ARebuildStopsAtANameOfAnotherKindOnceRowsWereCollected) {
  const auto book = Book({{"Data", 5, 2}, {"Data", 20, 2}});
  book->Names()->Add("QarnRows0a", Variant("=5"));  // listed between the blocks, refers to no cells
  // The names list as QarnRows0, QarnRows0a, QarnRows1. The rebuild made by this first toggle
  // collects QarnRows0 and stops at QarnRows0a, so the block at row 20 is never read and A20 stays
  // unmarked.
  Toggle("A20");
  Toggle("A5");
  EXPECT_THAT(Marks(), ElementsAre("QarnDestroy0 =Data!$5:$5"));
}

TEST_F(KnobworkRowMarksTest, AnotherActiveWorkbookGetsItsOwnBlocks) {
  Book({{"Data", 5, 5}});
  Toggle("A5");
  // The cache built for the first workbook is not used for this newly active one. The next toggle
  // rebuilds from its block, whose data rows are 20 and 21, so A6 marks nothing.
  Book({{"Data", 20, 2}});
  Toggle("A6");  // a data row of the first workbook only
  Toggle("A21");
  EXPECT_THAT(Marks(), ElementsAre("QarnDestroy0 =Data!$21:$21"));
}

TEST_F(KnobworkRowMarksTest, TheSplitOfARowKeyKeepsABangInTheSheetName) {
  Book({{"Q1!2024", 5, 2}}, {"Q1!2024"});
  Toggle("A:A");
  EXPECT_THAT(Marks(),
              ElementsAre("QarnDestroy0 ='Q1!2024'!$5:$5", "QarnDestroy1 ='Q1!2024'!$6:$6"));
}

class KnobworkRowMarksTimerTest : public RowMarksFixture {
 protected:
  // The constructor enters runtime mode and sets the toggle disabled and up, so any later enabling
  // comes from the timer. Select hands the sheet name and the range to SetDeleteToggleButton, and
  // Wait moves the machine clock on by milliseconds.
  KnobworkRowMarksTimerTest() {
    book = Book({{"Data", 5, 5}});
    EnterRuntime();
    Disable();
  }
  void Select(const std::string& address) {
    const auto target = excel->ActiveSheet()->Range(address);
    Call(contact, "SetDeleteToggleButton", {Object(excel), Variant("Data"), Object(target)});
  }
  void Disable() {
    Typed(contact).DisableQarnStandaloneRuntime(excel, true, false, false,
                                                platform::office::msoButtonUp);
  }
  void Wait(long ms) { machine().clock().Advance(ms); }

  WorkbookRef book;
};

// Each selection restarts the timer. After A5 the toggle is still disabled at 199 ms and is set at
// 200 ms, enabled and up because row 5 is an unmarked data row. Once that event has run, a
// disabled toggle stays disabled.
TEST_F(KnobworkRowMarksTimerTest, ABurstOfSelectionsGivesOneEventForTheLastRange) {
  for (const char* address : {"A1", "A2", "A3", "A12"}) {
    Select(address);
    Wait(20);
  }
  Select("A5");
  Wait(199);
  EXPECT_EQ(ToggleState(), "-up -up ");
  Wait(1);
  EXPECT_EQ(ToggleState(), "+up +up ");
  Disable();
  Wait(1000);
  EXPECT_EQ(ToggleState(), "-up -up ") << "one event per restart";
}

// Rows 6 and 7 are marked first. Both selected rows marked gives enabled and down, and one of two
// marked gives up. Rows 10 to 12 hold no data row and disable the toggle.
TEST_F(KnobworkRowMarksTimerTest, TheToggleShowsWhetherTheSelectedRowsAreMarked) {
  Toggle("6:7");
  const struct {
    const char* selection;
    const char* state;
  } cases[] = {
      {"6:7", "+down +down "},
      {"5:6", "+up +up "},
      {"10:12", "-up -up "},
      {"C:C", "+up +up "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selection);
    Select(c.selection);
    Wait(200);
    EXPECT_EQ(ToggleState(), c.state);
  }
  Call(contact, "SetDeleteToggleButton",
       {Object(excel), Variant("Data"), Variant(platform::automation::ObjectRef())});
  Wait(200);
  EXPECT_EQ(ToggleState(), "-up -up ") << "Nothing selected";
}

// The marks as the workbook save reads them: a workbook the server retrieved, two record rows
// marked with the toggle, saved through the server as the add-in saves.
class KnobworkRowMarksSaveTest : public RowMarksFixture {
 protected:
  KnobworkRowMarksSaveTest() { road.Start(); }
  // The checks below take "-" as the name read for a customer that is no longer stored.
  std::string Customer(const std::string& number) {
    return exchange::StoredCustomerValue(erp.database(), number, "NAME");
  }
  testing_support::WorkbookServerRoad road{test, excel};
};

// A4 holds customer 1002 and B6 holds 1004, and the disclaimer is agreed to when it shows. After
// the save both records are gone and their rows are deleted, so 1003 moves up to row 4 and row 5
// is empty.
TEST_F(KnobworkRowMarksSaveTest, TheSaveDeletesTheMarkedRecordsAndTheirRows) {
  const auto book = road.DemoWorkbook();
  road.Retrieve(book);
  ASSERT_NE(Customer("1002"), "-");
  Toggle("A4");  // 1002
  Toggle("B6");  // 1004
  ASSERT_EQ(Marks().size(), 2u);

  user.OnModal("frmDisclaimer", [](platform::forms::Form& disclaimer) {
    disclaimer.Controls<platform::forms::CommandButton>("cmdAgree").UserClick();
  });
  road.Call("SaveQarnRelatedData", book);

  EXPECT_EQ(Customer("1002"), "-");
  EXPECT_EQ(Customer("1004"), "-");
  EXPECT_NE(Customer("1003"), "-");
  const auto sheet = book->Worksheets()->Item("Customers");
  EXPECT_EQ(platform::automation::CStr(sheet->Range("A3")->Value()), "1001");
  EXPECT_EQ(platform::automation::CStr(sheet->Range("A4")->Value()), "1003");
  EXPECT_EQ(platform::automation::CStr(sheet->Range("A5")->Value()), "");
  EXPECT_THAT(Marks(), IsEmpty());
}

}  // namespace
}  // namespace addin
