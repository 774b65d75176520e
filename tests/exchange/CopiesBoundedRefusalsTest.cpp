// A write the workbook refuses during a fill ends the fill told, naming the cells refused: the
// fill's own message, a retrieve undone to the workbook it started from with the undo before it
// kept, also where the add-in's collapse before the fill is refused. Nothing the workbook refuses
// is passed over as if it had been written.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

#include "platform/excel/ArrayFormulas.h"
#include "platform/excel/Cell.h"
#include "platform/excel/CellAddress.h"
#include "platform/excel/SheetModel.h"
#include "tests/exchange/RetrieveFixture.h"
#include "tests/exchange/WorkbookFillFixture.h"

namespace exchange {
namespace {

namespace excel = platform::excel;
using platform::automation::Variant;

// An array formula over `cells` ("D3:E3"), as a file gives one: its first cell holds it.
void ArrayFormulaOver(excel::Worksheet& sheet, const std::string& cells) {
  const auto range = sheet.Range(cells);
  const long row = range->Row(), column = range->Column();
  range->Cells(1, 1)->SetFormula(Variant("=1"));
  excel::SheetModel& model = sheet.model();
  model.GetOrCreateCell(row, column).Extras().formula =
      excel::CellFormula{"1", "t=\"array\" ref=\"" + cells + "\""};
  model.arrayFormulas.push_back(excel::Area::Cell(row, column));
}

class CopiesBoundedRefusalsFill : public WorkbookFillFixture {};

TEST_F(CopiesBoundedRefusalsFill, AWriteTheWorkbookRefusesEndsTheFillNamingTheCells) {
  struct Case {
    const char* what;
    std::function<void()> lay;
    std::string message;
  };
  const Case cases[] = {
      {"record columns over part of an array",
       [this] {
         Name("QarnGroup0", "3:4");
         Field("Number", "C3", {"1", "2", "3", "4"});
         Field("Town", "D3", {"Oslo", "Rome", "Lima", "Riga"});
         ArrayFormulaOver(*sheet, "D3:E3");
       },
       std::string(excel::kPartOfArrayText) + " (Sheet1!C3:D6)"},
      {"a group-by header cell in part of an array",
       [this] {
         Name("QarnGroup0", "2:4");
         Field("Region", "C2", {"North", "South"}, true);
         Field("Town", "C3", {"Oslo", "Rome"});
         ArrayFormulaOver(*sheet, "C2:D2");
       },
       std::string(excel::kPartOfArrayText) + " (Sheet1!C2)"},
      {"a single field in part of an array",
       [this] {
         Name("Total", "C1");
         Queue("Total", {"12"});
         ArrayFormulaOver(*sheet, "C1:D1");
       },
       std::string(excel::kPartOfArrayText) + " (Sheet1!C1)"},
      {"record rows that would push a value off the sheet",
       [this] {
         Name("QarnGroup0", "3:4");
         Field("Town", "C3", {"Oslo", "Rome", "Lima"});
         sheet->Range("A1048576")->SetValue(Variant("last"));
       },
       std::string(excel::kCellsOffSheetText) + " (Sheet1!4:5)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartOver();
    c.lay();
    const std::size_t shown = user.Boxes().size();
    user.WillAnswer(platform::forms::vbOK, c.message);

    EXPECT_FALSE(Fill());

    ASSERT_EQ(user.Boxes().size(), shown + 1);
    EXPECT_EQ(user.Boxes().back().title, "Creating document(s)...");
  }
}

class CopiesBoundedRefusalsRetrieve : public RetrieveFixture {
 protected:
  // An add-in that puts back the group's template rows by deleting the record rows of the fill
  // before but the first, whose cells stay for the fill to write over.
  void KeepTheFirstRecordRow() {
    excelFixture.addIn().Script("RemoveQarnGroupExpansion", [this](auto&, auto&) {
      const auto group = book->Names()->Item("QarnGroup0")->RefersToRange();
      const long first = group->Row(), rows = group->Rows()->Count();
      if (rows > 2)
        group->Worksheet()
            ->Range(std::to_string(first + 1) + ":" + std::to_string(first + rows - 2))
            ->Delete();
      return Variant();
    });
  }

  WorkbookRef book;
};

TEST_F(CopiesBoundedRefusalsRetrieve, ARefusedWriteIsToldAndUndoneKeepingTheUndoBeforeIt) {
  struct Case {
    const char* what;
    bool keepFirstRecordRow;
    std::string cells;  // named after Excel's words
  };
  for (const Case& c : {Case{"the add-in's collapse clears the name cell", false, "Customers!B3"},
                        Case{"the fill writes the names", true, "Customers!A3:B6"}}) {
    SCOPED_TRACE(c.what);
    if (c.keepFirstRecordRow) KeepTheFirstRecordRow();
    book = DemoWorkbook();
    const auto beforeFirst = Snapshot(*book);
    Retrieve(book);
    const std::size_t shown = user.Boxes().size();
    // The record row's name column and the one beside it become one array: the name cell
    // cannot be written without writing part of it.
    ArrayFormulaOver(*book->Worksheets()->Item("Customers"), "B3:C3");
    const auto filled = Snapshot(*book);

    user.WillAnswer(platform::forms::vbOK,
                    std::string(excel::kPartOfArrayText) + " (" + c.cells + ")");
    Retrieve(book);

    ASSERT_EQ(user.Boxes().size(), shown + 1);
    EXPECT_EQ(user.Boxes().back().title, kRetrieveCaption);
    EXPECT_EQ(Snapshot(*book), filled);
    Undo(book);
    EXPECT_EQ(Snapshot(*book), beforeFirst);
  }
}

// A backup whose record names the source another backup names (as a program editing the
// workbook's properties could leave it) cannot take that name back: the undo says so, naming the
// backup, before it changes anything, and undoes whole once the record is right again.
TEST_F(CopiesBoundedRefusalsRetrieve, AnUndoTheWorkbookWouldRefuseIsToldAndChangesNothing) {
  book = DemoWorkbook();
  const auto before = Snapshot(*book);
  Retrieve(book);
  auto records = book->CustomDocumentProperties();
  records->Item("Qarn Duplicate of Summary")->SetValue(Variant("Customers"));
  const auto filled = Snapshot(*book);

  user.WillAnswer(platform::forms::vbOK, std::string(kUndoQuestion));
  user.WillAnswer(platform::forms::vbOK,
                  std::string(excel::kSheetNameRefusedText) + " (Qarn Duplicate of Summary)");
  Call("UndoRetrieveData", book);
  EXPECT_EQ(Snapshot(*book), filled);

  records->Item("Qarn Duplicate of Summary")->SetValue(Variant("Summary"));
  Undo(book);
  EXPECT_EQ(Snapshot(*book), before);
  EXPECT_TRUE(user.AllUsed());
}

}  // namespace
}  // namespace exchange
