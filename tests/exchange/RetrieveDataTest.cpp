// The add-in's retrieve: ERP records into an open workbook, every sheet kept as a hidden backup,
// the Names of an earlier fill cleared, a cancel or a failed fill undone at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "exchange/BackupSheets.h"
#include "platform/automation/AutomationError.h"
#include "platform/forms/FormsHost.h"
#include "platform/system/Desktop.h"
#include "tests/exchange/RetrieveFixture.h"

namespace exchange {
namespace {

namespace automation = platform::automation;
namespace forms = platform::forms;
using erpsim::Fault;
using platform::bridge::ProcedureClass;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The same QueryManager procedure number that faults are planted on in the query tests.
constexpr long kFetchRecordBatch = 107;

class RetrieveDataTest : public RetrieveFixture {};

TEST_F(RetrieveDataTest, TheDemoWorkbookGetsEveryCustomerAndHiddenBackupsOfItsSheets) {
  auto book = DemoWorkbook();
  const auto before = Snapshot(*book);
  // The active sheet, the selected cell and the status bar are set before the retrieve so that the
  // checks after it show they are restored.
  book->Worksheets()->Item("Summary")->Activate();
  book->Worksheets()->Item("Summary")->Range("C5")->Select();
  excel->SetDisplayStatusBar(false);
  excel->SetStatusBar(Variant("Ready for the retrieve"));

  Retrieve(book);

  // Each sheet gets a hidden backup, appended after the originals in the same order.
  EXPECT_THAT(SheetNames(*book),
              ElementsAre("Customers", "Summary", "Qarn Duplicate of Customers hidden",
                          "Qarn Duplicate of Summary hidden"));
  EXPECT_EQ(Text(*book, "Customers", "A3"), "1001");
  EXPECT_EQ(Text(*book, "Customers", "A6"), "1004");
  EXPECT_EQ(Text(*book, "Customers", "B3"), "Alder Quay Chandlery");
  // The backup holds the sheet as it was before the fill, here the empty template.
  EXPECT_EQ(Text(*book, "Qarn Duplicate of Customers", "A3"), "") << "the backup is the template";
  // Events and interactivity are switched off around the group-expansion clean-up and switched
  // back on afterwards, in reverse order.
  EXPECT_THAT(
      MacroRuns(),
      ElementsAre("AddInCode.SetIgnoreEvents T", "AddInCode.SetInteractiveProperties F F F",
                  "AddInCode.RemoveQarnGroupExpansion", "AddInCode.SetInteractiveProperties T T T",
                  "AddInCode.SetIgnoreEvents F"));
  EXPECT_EQ(excel->ActiveSheet()->Name(), "Summary");
  EXPECT_EQ(excel->ActiveCell()->Address(), "$C$5");
  EXPECT_FALSE(excel->DisplayStatusBar());
  // A false StatusBar value means the add-in's text was removed and the bar handed back to Excel.
  EXPECT_FALSE(excel->StatusBar().AsBool()) << "the status bar is Excel's again";
  EXPECT_FALSE(forms::DefaultInstance<DocumentCreationPi>(*Server())->IsLoaded());
  EXPECT_THAT(machine().windows().SentKeys(), ElementsAre("{ESC}"));
  EXPECT_THAT(user.Boxes(), IsEmpty());
  EXPECT_EQ(State().ExcelApp.Shared(), excel);
  // The undo must restore the workbook exactly, Names and struck cells included, as the snapshot
  // compares all of them.
  Undo(book);
  EXPECT_EQ(Snapshot(*book), before);
}

TEST_F(RetrieveDataTest, BackupsAreNamedFromTheirSheetsAndUndoneUnderTheFullNames) {
  const std::string maerz =
      "\xC3\x9C"
      "bersicht M\xC3\xA4rz";
  struct Case {
    std::vector<std::string> sheets;
    std::vector<std::string> backups;
  };
  // The prefix "Qarn Duplicate of " is 18 characters, so "Quarterly figures 2003" is cut to 13,
  // "Quarterly fig", giving Excel's 31; a second name that would collide has a "2" in its last
  // place, 18 + 12 + 1 = 31.
  const Case cases[] = {
      {{"Data", "Summary"}, {"Qarn Duplicate of Data", "Qarn Duplicate of Summary"}},
      {{"Quarterly figures 2003"}, {"Qarn Duplicate of Quarterly fig"}},
      {{"Quarterly figures 2003", "Quarterly figures 2004"},
       {"Qarn Duplicate of Quarterly fig", "Qarn Duplicate of Quarterly fi2"}},
      // Cut as Excel counts (UTF-16 units), at a whole character: letters of two, three and
      // four bytes (an emoji, two units) where the cut falls, and where the number goes.
      {{maerz},
       {"Qarn Duplicate of \xC3\x9C"
        "bersicht M\xC3\xA4r"}},
      {{maerz, maerz + "y"},
       {"Qarn Duplicate of \xC3\x9C"
        "bersicht M\xC3\xA4r",
        "Qarn Duplicate of \xC3\x9C"
        "bersicht M\xC3\xA4"
        "2"}},
      {{"Kosten in \xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"},
       {"Qarn Duplicate of Kosten in \xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"}},
      {{"Quarterly fi\xF0\x9F\x98\x80"}, {"Qarn Duplicate of Quarterly fi"}},
      {{"Quarterly f\xF0\x9F\x98\x80"
        "x"},
       {"Qarn Duplicate of Quarterly f\xF0\x9F\x98\x80"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheets.back());
    auto book = Book(c.sheets);
    Retrieve(book);
    std::vector<std::string> expected = c.sheets;
    for (const auto& backup : c.backups) expected.push_back(backup + " hidden");
    EXPECT_EQ(SheetNames(*book), expected);

    Undo(book);
    EXPECT_EQ(SheetNames(*book), c.sheets);
    // Undo removes every property the retrieve added, leaving the single Template property.
    EXPECT_EQ(book->CustomDocumentProperties()->Count(), 1) << "only Template is left";
  }
  // One box per case: the undo's question, answered by Undo.
  EXPECT_EQ(user.Boxes().size(), std::size(cases)) << "the undo's questions and nothing else";
}

TEST_F(RetrieveDataTest, ASecondRetrieveKeepsOnlyTheStateBeforeItself) {
  auto book = Book({"Data", "Summary"});
  Retrieve(book);
  Put(*book, "Summary", "A1", "Checked by the user");
  // The second retrieve backs up the sheets as they are now, the user's edit included, replacing
  // the first retrieve's backups; the sheet count stays at four.
  Retrieve(book);

  EXPECT_EQ(SheetNames(*book).size(), 4u);
  EXPECT_EQ(Text(*book, "Qarn Duplicate of Summary", "A1"), "Checked by the user");
  Undo(book);
  // The undo returns to the state just before the second retrieve, not to the template.
  EXPECT_THAT(Snapshot(*book),
              ElementsAre("sheet Data", "sheet Summary", "A1=Checked by the user"));
}

TEST_F(RetrieveDataTest, TheNamesOfAnEarlierFillAndTheDeletionMarksGoBeforeTheFill) {
  auto book = DemoWorkbook();
  // A deletion mark with a struck-through cell, two Names of an earlier fill, a user's Name on
  // Summary and a constant Name with no sheet.
  Name(*book, "QarnDestroy1", "Customers", "7:7");
  Put(*book, "Customers", "A7", "1009");
  book->Worksheets()->Item("Customers")->Range("A7")->Font()->SetStrikethrough(true);
  Name(*book, "QarnSubGroup0.1", "Customers", "10:11");
  Name(*book, "QarnRows7", "Customers", "12:12");
  Name(*book, "Amount", "Summary", "C4");
  book->Names()->Add("Rate", Variant("=5"));
  const auto before = Snapshot(*book);

  Retrieve(book);

  std::vector<std::string> names;
  for (const auto& name : book->Names()->Items())
    if (!name->Name().starts_with("'")) names.push_back(name->Name());
  EXPECT_THAT(names,
              ElementsAre("Amount", "CustomerName", "CustomerNumber", "QarnFiltersOnThisCell0",
                          "QarnGroup0", "QarnRows0", "QarnSubGroup0.0"))
      << "the deletion mark, the constant and the earlier fill's Names are gone; the fill made "
         "its own";
  // The strikethrough is cleared on the filled sheet but survives on its backup.
  EXPECT_FALSE(
      book->Worksheets()->Item("Customers")->UsedRange()->Font()->Strikethrough().AsBool());
  EXPECT_TRUE(book->Worksheets()
                  ->Item("Qarn Duplicate of Customers")
                  ->Range("A7")
                  ->Font()
                  ->Strikethrough()
                  .AsBool());

  Undo(book);
  EXPECT_EQ(Snapshot(*book), before) << "every Name comes back, the constant too";
}

TEST_F(RetrieveDataTest, AnErpMessageLeavesTheWorkbookAndTheEarlierFillUndoable) {
  auto book = DemoWorkbook();
  const auto original = Snapshot(*book);
  Retrieve(book);
  const auto filled = Snapshot(*book);
  erp.faults().FailNext(ProcedureClass::QueryManager, kFetchRecordBatch,
                        Fault::MessageOutput("The ERP is closing for the night."));
  user.WillAnswer(forms::vbOK, "The ERP is closing for the night.");
  // The second retrieve fails on the ERP's message.
  Retrieve(book);

  // The failed retrieve leaves the filled workbook as it was and keeps the first retrieve's
  // backups, so the undo still reaches the original.
  EXPECT_EQ(Snapshot(*book), filled);
  Undo(book);
  EXPECT_EQ(Snapshot(*book), original);
}

TEST_F(RetrieveDataTest, ACancelBeforeOrDuringTheFillPutsTheSheetsBack) {
  // The user clicks Cancel right after the Name clean-up (seen before the fill starts), or once
  // the bar shows the clean-up done (seen by the fill, which then fails).
  for (const int cancelAtReport : {0, 1}) {
    SCOPED_TRACE(cancelAtReport);
    auto book = DemoWorkbook();
    Name(*book, "QarnRows3", "Customers", "8:8");
    const auto before = Snapshot(*book);
    // The add-in macro that runs during the retrieve is scripted to trigger the cancel at the
    // chosen moment.
    excelFixture.addIn().Script("RemoveQarnGroupExpansion", [&](auto&, auto&) {
      auto window = forms::DefaultInstance<DocumentCreationPi>(*Server());
      const auto cancel = [this] {
        // Post queues the click on the forms loop, so it lands after the macro returns rather than
        // inside it.
        forms::FormsOf(*Server()).Post([this] {
          forms::DefaultInstance<DocumentCreationPi>(*Server())->cmdCancel.UserClick();
        });
      };
      if (cancelAtReport == 0)
        cancel();
      else
        window->ProgressBar1.Subscribe([cancel](std::string_view property) {
          if (property == "Value") cancel();
        });
      return Variant();
    });
    Retrieve(book);

    EXPECT_EQ(Snapshot(*book), before);
    EXPECT_THAT(user.Boxes(), IsEmpty());
  }
}

TEST_F(RetrieveDataTest, ARetrieveAfterAPerRecordRunFillsEveryRecord) {
  auto book = DemoWorkbook();
  Retrieve(book);  // starts the server process
  Undo(book);
  State().MultiDocumentMode = "1";  // what document creation of one workbook per record leaves

  Retrieve(book);

  // A group with every customer reaches A6 (1004), so the per-record mode left in the state did
  // not limit the fill.
  EXPECT_EQ(Text(*book, "Customers", "A6"), "1004") << "the group has every customer";
  EXPECT_EQ(State().MultiDocumentMode, "1") << "document creation's mode is its own";
}

TEST_F(RetrieveDataTest, BadInputEndsTheRetrieveWithoutTouchingTheWorkbook) {
  const WorkbookRef nothing;
  user.WillAnswer(forms::vbOK);
  // A null workbook reference ends the retrieve with one box titled kRetrieveCaption.
  Retrieve(nothing);
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.Boxes()[0].title, kRetrieveCaption);

  // A workbook built without the demo template gets no backup sheets.
  auto book = Book({"Data"}, "");
  user.WillAnswer(forms::vbOK);
  Retrieve(book);
  EXPECT_THAT(SheetNames(*book), ElementsAre("Data")) << "no backups without a template";

  auto closed = DemoWorkbook();
  // A closed workbook also ends in a box under kRetrieveCaption.
  closed->Close(false);
  user.WillAnswer(forms::vbOK);
  Retrieve(closed);
  EXPECT_EQ(user.Boxes().back().title, kRetrieveCaption);
}

TEST_F(RetrieveDataTest, WithoutAnErpSessionItRaises513AndTouchesNothing) {
  auto book = DemoWorkbook();
  const auto before = Snapshot(*book);
  erp.faults().contextEmpty = true;
  user.WillAnswer(forms::vbOK);
  // Retrieve must throw; if it returns, the test fails.
  try {
    Retrieve(book);
    ADD_FAILURE() << "no error";
  } catch (const automation::AutomationError& error) {
    EXPECT_EQ(error.number(), 513);
  }
  // The error is raised before any macro runs or any sheet is copied.
  EXPECT_EQ(Snapshot(*book), before);
  EXPECT_THAT(MacroRuns(), IsEmpty());
}

}  // namespace
}  // namespace exchange
