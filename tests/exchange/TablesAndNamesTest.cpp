// Undo Retrieve gives back every Name the workbook had, each in its scope and referring to what it
// referred to, whatever sheet that is on; a retrieve that writes a table's header cell renames
// the table's column, and its undo names it back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "exchange/BackupSheets.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "tests/exchange/KeptTablePart.h"
#include "tests/exchange/RetrieveFixture.h"

namespace exchange {
namespace {

namespace excel = platform::excel;

class TablesAndNamesUndo : public RetrieveFixture {
 protected:
  // The demo template with Names of both sheets referring across them (Customers' below the
  // group the retrieve grows), workbook Names of cells and of formulas, and a workbook Name
  // spelled like a sheet's own.
  WorkbookRef CrossNamedWorkbook() {
    auto book = DemoWorkbook();
    auto customers = book->Worksheets()->Item("Customers");
    auto summary = book->Worksheets()->Item("Summary");
    customers->Names()->Add("Rate", Variant("=Summary!$B$7"));
    customers->Range("D1")->SetFormula(Variant("=Rate*2"));
    summary->Names()->Add("Rate", Variant("=Summary!$C$7"));
    summary->Names()->Add("Closing", Variant("=Customers!$A$10"));
    summary->Names()->Add("Factor", Variant("=Customers!$B$1*3"));
    book->Names()->Add("Total", Variant("=Summary!$B$8"));
    book->Names()->Add("Vat", Variant("=0.2"));
    book->Names()->Add("Closing", Variant("=Summary!$A$12"));
    Put(*book, "Customers", "A10", "closing");
    Put(*book, "Summary", "B7", "7");
    return book;
  }

  // The snapshot without the backups: what the user works with.
  static std::vector<std::string> Visible(excel::Workbook& book) {
    std::vector<std::string> all = Snapshot(book), lines;
    // The Names' lines come last, one a Name.
    const auto names = all.end() - book.Names()->Count();
    bool inBackup = false;
    for (auto line = all.begin(); line != all.end(); ++line) {
      if (line < names && line->starts_with("sheet "))
        inBackup = IsBackupSheetName(line->substr(6));
      if (line < names ? !inBackup : !line->starts_with("'" + std::string(kBackupPrefix)))
        lines.push_back(*line);
    }
    return lines;
  }
};

TEST_F(TablesAndNamesUndo, EveryNameComesBackInItsScopeThroughRetrieveRefreshAndUndo) {
  auto book = CrossNamedWorkbook();
  const auto before = Snapshot(*book);

  Retrieve(book);
  const auto filled = Visible(*book);
  ASSERT_NE(filled, before) << "the retrieve fills the group and moves Customers!A10";
  Undo(book);

  EXPECT_EQ(Snapshot(*book), before);
  EXPECT_EQ(book->Names()->Item("Customers!Rate")->RefersTo(), "=Summary!$B$7");
  EXPECT_EQ(book->Names()->Item("Summary!Closing")->RefersTo(), "=Customers!$A$10");
  EXPECT_EQ(book->Names()->Item("Vat")->RefersTo(), "=0.2");
  EXPECT_EQ(book->Worksheets()->Item("Customers")->Range("D1")->Formula().AsString(), "=Rate*2");

  // A refresh (a retrieve over a filled workbook) undone gives back the filled workbook.
  Retrieve(book);
  const auto refilled = Visible(*book);
  Retrieve(book);
  Undo(book);
  EXPECT_EQ(Visible(*book), refilled);
  EXPECT_FALSE(HasBackupSheet(*book));
  EXPECT_TRUE(user.AllUsed());
}

// Each sheet's Name refers to a sheet before or after it, a workbook Name spelled alike refers to
// a sheet that has its own, and one sheet has many Names of its own: each comes back to its scope
// and its cells.
TEST_F(TablesAndNamesUndo, NamesFollowTheirSheetsWhateverTheirOrder) {
  auto book = Book({"Zeta", "Alpha", "Mid"}, erpsim::kDemoExcelTemplate);
  book->Worksheets()->Item("Zeta")->Names()->Add("Other", Variant("=Mid!$A$1"));
  book->Worksheets()->Item("Alpha")->Names()->Add("Other", Variant("=Zeta!$A$1:$B$2"));
  book->Worksheets()->Item("Mid")->Names()->Add("Note", Variant("=\"text\""));
  book->Names()->Add("Other", Variant("=Alpha!$B$2"));
  // More of Zeta's own than one document property's text can list.
  for (int i = 1; i <= 12; ++i)
    book->Worksheets()->Item("Zeta")->Names()->Add("ZetasOwnNameWithALongText" + std::to_string(i),
                                                   Variant("=Zeta!$C$" + std::to_string(i)));
  const auto before = Snapshot(*book);
  Retrieve(book);
  Undo(book);
  EXPECT_EQ(Snapshot(*book), before);
}

// A Name given to a backup that refers to a sheet the undo deletes cannot come back: the undo
// says so, naming it, before it changes anything.
TEST_F(TablesAndNamesUndo, ANameThatCannotComeBackIsToldAndNothingChanges) {
  auto book = CrossNamedWorkbook();
  Retrieve(book);
  auto backup = book->Worksheets()->Item("Qarn Duplicate of Customers");
  backup->Names()->Add("Stray", Variant("=Customers!$A$1"));
  const auto filled = Snapshot(*book);

  user.WillAnswer(platform::forms::vbOK, std::string(kUndoQuestion));
  user.WillAnswer(platform::forms::vbOK,
                  std::string(kNameLostText) + " ('Qarn Duplicate of Customers'!Stray)");
  Call("UndoRetrieveData", book);
  EXPECT_EQ(Snapshot(*book), filled);
  EXPECT_TRUE(user.AllUsed());
}

// A field's Name over a table's header cell: the retrieve writes the cell, the column takes its
// text and the formula naming the column follows; the undo gives both back.
TEST_F(TablesAndNamesUndo, ARetrieveWritingATableHeaderRenamesItsColumn) {
  platform::ooxml::excel::InstallWorkbookFiles(machine());
  const std::string path = "C:\\tables.xlsx";
  auto made = DemoWorkbook();
  Put(*made, "Summary", "D5", "Key");
  Put(*made, "Summary", "E5", "Value");
  Name(*made, "Heading", "Summary", "D5");
  made->Worksheets()->Item("Summary")->Range("F1")->SetFormula(Variant("=SUM(Records[Key])"));
  made->SaveAs(path);
  made->Close(false);
  auto package = platform::ooxml::Package::Open(machine().files(), path);
  const std::string part = "xl/worksheets/sheet2.xml";
  std::string sheetXml = package.ReadPart(part);
  AddRecordsTable(package, part, sheetXml, "D5:E7");
  package.WritePart(part, sheetXml);
  package.Save(machine().files(), path);
  auto book = excel->Workbooks()->Open(path);
  auto formula = [&] {
    return book->Worksheets()->Item("Summary")->Range("F1")->Formula().AsString();
  };

  Retrieve(book);
  EXPECT_EQ(Text(*book, "Summary", "D5"), "[The ERP sent no value for Heading]");
  EXPECT_EQ(formula(), "=SUM(Records['[The ERP sent no value for Heading']])");
  Undo(book);
  EXPECT_EQ(Text(*book, "Summary", "D5"), "Key");
  EXPECT_EQ(formula(), "=SUM(Records[Key])");
  EXPECT_TRUE(user.AllUsed());
}

TEST(TablesAndNamesNameText, ScopeAndNameReadFromTheText) {
  struct Case {
    const char* text;
    const char* scope;
    const char* name;
  };
  const Case cases[] = {
      {"Total", "", "Total"},
      {"Data!Total", "Data", "Total"},
      {"'Qarn Duplicate of Data'!Rate", "Qarn Duplicate of Data", "Rate"},
      {"'It''s'!Rate", "It's", "Rate"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameScope(c.text), c.scope) << c.text;
    EXPECT_EQ(NameProper(c.text), c.name) << c.text;
  }
  EXPECT_TRUE(IsBackupsName("'Qarn Duplicate of~Data'!Rate"));
  EXPECT_FALSE(IsBackupsName("Data!Rate"));
}

}  // namespace
}  // namespace exchange
