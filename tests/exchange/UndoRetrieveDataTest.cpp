// The add-in's undo of a retrieve: the backups become the sheets again and the workbook's Names are
// rebuilt from the Names Excel copied onto them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "exchange/BackupSheets.h"
#include "platform/automation/AutomationError.h"
#include "tests/exchange/RetrieveFixture.h"

namespace exchange {
namespace {

namespace automation = platform::automation;
namespace excel = platform::excel;
namespace forms = platform::forms;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test builds the same two-sheet workbook and compares whole snapshots, so any cell, sheet or
// Name the undo fails to restore shows up as a difference.
class UndoRetrieveDataTest : public RetrieveFixture {
 protected:
  // Data with the field Amount on C4, the row group over rows 5 to 6, a user's two-by-three range
  // and a print area; Notes with a print area of its own.
  WorkbookRef UserWorkbook() {
    auto book = Book({"Data", "Notes"});
    Put(*book, "Data", "A1", "Figures");
    Name(*book, "Amount", "Data", "C4");
    // A whole-row Name; its RefersTo must come back in the row form "=Data!$5:$6", not as a cell
    // range.
    Name(*book, "QarnGroup0", "Data", "5:6");
    Name(*book, "Totals", "Data", "B8:D9");
    // A sheet-scoped Print_Area; the undo has to rebuild it in Data's scope, not as a workbook
    // Name.
    Name(*book, "Data!Print_Area", "Data", "A1:D9");
    Put(*book, "Notes", "A1", "Remarks");
    Name(*book, "Notes!Print_Area", "Notes", "A1:A3");
    return book;
  }
};

TEST_F(UndoRetrieveDataTest, SheetsAndNamesComeBackAsTheyWereBeforeTheRetrieve) {
  auto book = UserWorkbook();
  const auto before = Snapshot(*book);
  Retrieve(book);
  // Every change made after the retrieve (a cell, the Scratch sheet, the AddedLater Name, the
  // status bar text) must be gone once the undo restores the snapshot.
  Put(*book, "Data", "C4", "filled");
  book->Worksheets()->Add(nullptr, book->Worksheets()->Item("Notes"))->SetName("Scratch");
  Name(*book, "AddedLater", "Data", "E1");
  excel->SetStatusBar(Variant("Busy elsewhere"));
  // Clearing the recorded runs leaves only the undo's own macro calls for the check further down.
  excelFixture.addIn().ClearRuns();

  Undo(book);

  EXPECT_EQ(Snapshot(*book), before);
  EXPECT_EQ(book->Names()->Item("Amount")->RefersTo(), "=Data!$C$4");
  EXPECT_EQ(book->Names()->Item("QarnGroup0")->RefersTo(), "=Data!$5:$6");
  EXPECT_EQ(book->Names()->Item("Totals")->RefersTo(), "=Data!$B$8:$D$9");
  EXPECT_EQ(book->Names()->Item("Data!Print_Area")->RefersTo(), "=Data!$A$1:$D$9");
  EXPECT_EQ(book->Names()->Item("Notes!Print_Area")->RefersTo(), "=Notes!$A$1:$A$3");
  // The confirmation is the only box the undo shows.
  ASSERT_EQ(user.Boxes().size(), 1u);
  const auto& box = user.Boxes()[0];
  EXPECT_EQ(box.prompt,
            "Undo the last retrieve of ERP data? The sheets and Names of the workbook are put back "
            "as they were before it.\rEverything changed in the workbook since that retrieve is "
            "lost.");
  EXPECT_EQ(box.buttons, forms::vbOKCancel | forms::vbExclamation);
  EXPECT_EQ(box.title, "Creating document(s)...");
  // The undo turns the interactive properties off before it works and back on afterwards, in that
  // order and only once each.
  EXPECT_THAT(MacroRuns(), ElementsAre("AddInCode.SetInteractiveProperties F F F",
                                       "AddInCode.SetInteractiveProperties T T T"));
  // The status bar text set before the undo does not survive it.
  EXPECT_FALSE(excel->StatusBar().AsBool());
  EXPECT_TRUE(forms::DefaultInstance<DocumentCreationPi>(*Server())->IsLoaded())
      << "loaded for its caption and left loaded";
}

TEST_F(UndoRetrieveDataTest, CancelInTheQuestionChangesNothing) {
  auto book = UserWorkbook();
  Retrieve(book);
  const auto filled = Snapshot(*book);
  // Cancelling leaves the backups and the filled sheets exactly as the retrieve left them.
  user.WillAnswer(forms::vbCancel, std::string(kUndoQuestion));
  Call("UndoRetrieveData", book);
  EXPECT_EQ(Snapshot(*book), filled);
}

TEST_F(UndoRetrieveDataTest, TheWorkbookUndoneIsTheOneGivenWhateverWorkbookIsActive) {
  auto book = UserWorkbook();
  const auto before = Snapshot(*book);
  Retrieve(book);
  // Activating another workbook checks that the undo works on the workbook it is given and leaves
  // the active one untouched.
  auto other = Book({"Elsewhere"}, "");
  other->Activate();
  const auto otherBefore = Snapshot(*other);

  Undo(book);

  EXPECT_EQ(Snapshot(*book), before);
  EXPECT_EQ(Snapshot(*other), otherBefore);
}

TEST_F(UndoRetrieveDataTest, AWorkbookWithoutBackupsIsLeftAloneWithoutAQuestion) {
  auto book = UserWorkbook();
  const auto before = Snapshot(*book);
  // With no prior retrieve there are no backups, so the undo returns without asking or running any
  // macro.
  Call("UndoRetrieveData", book);
  EXPECT_EQ(Snapshot(*book), before);
  EXPECT_THAT(user.Boxes(), IsEmpty());
  EXPECT_THAT(MacroRuns(), IsEmpty());
}

TEST_F(UndoRetrieveDataTest, ANameThatCannotBeDeletedEndsNeitherTheCleanUpNorTheUndo) {
  auto book = UserWorkbook();
  // Excel keeps the Names it makes for functions newer than the file; deleting one fails.
  book->Names()->Add("_xlfn.SINGLE", Variant("=5"));
  const auto before = Snapshot(*book);
  Retrieve(book);
  Undo(book);
  EXPECT_EQ(Snapshot(*book), before);
}

TEST_F(UndoRetrieveDataTest, ASheetThatIsNoBackupKeepsItsName) {
  auto book = Book({"Qarn Duplicate of Data", "Summary of Qarn"}, "");
  // Only a name that begins with the backup prefix loses it: "Qarn Duplicate of Data" becomes
  // "Data", while "Summary of Qarn" stays as it is.
  ExcelDataStorage::RestoreOriginalSheets(*book, {});
  EXPECT_THAT(SheetNames(*book), ElementsAre("Data", "Summary of Qarn"));
}

TEST_F(UndoRetrieveDataTest, WithoutAnErpSessionItRaises513) {
  auto book = UserWorkbook();
  Retrieve(book);
  const auto filled = Snapshot(*book);
  // With the ERP context empty, the undo raises error 513 after the question is answered OK, and
  // the filled workbook is left as it was.
  erp.faults().contextEmpty = true;
  user.WillAnswer(forms::vbOK);
  try {
    Call("UndoRetrieveData", book);
    ADD_FAILURE() << "no error";
  } catch (const automation::AutomationError& error) {
    EXPECT_EQ(error.number(), 513);
  }
  EXPECT_EQ(Snapshot(*book), filled);
}

}  // namespace
}  // namespace exchange
