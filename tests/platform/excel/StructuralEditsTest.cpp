// Structural edits move every reference to a place of the edited sheet as Excel moves it. The
// formula cases were checked against a spreadsheet program doing the same edit (see
// StructuralEditsLibreOffice.txt, written by scripts/check-structural-edits); where it differs
// from Excel's files in form only (a 3D cell "A5:A5", "#REF!" without its sheet) the table has
// Excel's form.
#include <gtest/gtest.h>

#include "platform/excel/FormulaEdits.h"
#include "tests/platform/excel/ExcelTestSupport.h"

namespace platform::excel {
namespace {

constexpr SheetId kData = 1;

SheetEdit Rows(long first, long last, Shift shift) {
  return StructuralEdit{kData, Area::Rows(first, last), shift};
}
SheetEdit Columns(long first, long last, Shift shift) {
  return StructuralEdit{kData, Area::Columns(first, last), shift};
}
SheetEdit Cells(const char* address, Shift shift) {
  return StructuralEdit{kData, ParseAreas(address)->front(), shift};
}

std::string Edited(const char* formula, const SheetEdit& edit, bool onEditedSheet = true) {
  const auto edited = EditFormula(formula, FormulaEdit{edit, "Sheet1", onEditedSheet});
  return edited ? *edited : formula;
}

TEST(StructuralEditsFormulas, ReferencesFollowInsertedAndDeletedRowsColumnsAndCells) {
  const SheetEdit rowsIn = Rows(5, 6, Shift::Down), rowsOut = Rows(5, 7, Shift::Up);
  const SheetEdit columnsIn = Columns(3, 4, Shift::Right), columnsOut = Columns(3, 5, Shift::Left);
  const SheetEdit down = Cells("C5:D6", Shift::Down), up = Cells("C5:D6", Shift::Up);
  const SheetEdit right = Cells("C5:D6", Shift::Right), left = Cells("C5:D6", Shift::Left);
  struct Case {
    const SheetEdit& edit;
    const char* before;
    const char* after;
  } const cases[] = {
      // Rows inserted at 5: at or below moves, a range over it grows, one ending above stays
      // (also right above), fixed or relative alike.
      {rowsIn, "=A4+A5+$A$4+$A$5", "=A4+A7+$A$4+$A$7"},
      {rowsIn, "=SUM(A1:A4)+SUM(A2:A5)+SUM(A2:A9)+SUM(A5:A8)",
       "=SUM(A1:A4)+SUM(A2:A7)+SUM(A2:A11)+SUM(A7:A10)"},
      {rowsIn, "=SUM($A$2:$A$5)+SUM(A$5:$A8)", "=SUM($A$2:$A$7)+SUM(A$7:$A10)"},
      {rowsIn, "=SUM(3:5)+SUM(1:4)+SUM(5:7)+SUM($3:$5)+SUM(B:B)",
       "=SUM(3:7)+SUM(1:4)+SUM(7:9)+SUM($3:$7)+SUM(B:B)"},
      // Columns inserted at C.
      {columnsIn, "=B1+C1+$C$1+SUM(A1:B1)+SUM(A1:C1)+SUM(C1:F1)",
       "=B1+E1+$E$1+SUM(A1:B1)+SUM(A1:E1)+SUM(E1:H1)"},
      {columnsIn, "=SUM(B:B)+SUM(C:C)+SUM(B:C)+SUM(3:5)", "=SUM(B:B)+SUM(E:E)+SUM(B:E)+SUM(3:5)"},
      // Rows 5:7 deleted: spans shrink, what is all gone is #REF!.
      {rowsOut, "=SUM(A2:A10)+SUM(A6:A10)+SUM(A2:A6)", "=SUM(A2:A7)+SUM(A5:A7)+SUM(A2:A4)"},
      {rowsOut, "=SUM(A5:A7)+SUM($A$5:$A$7)+A6+A10+A4", "=SUM(#REF!)+SUM(#REF!)+#REF!+A7+A4"},
      {rowsOut, "=SUM(5:7)+SUM(4:8)+SUM(B:B)", "=SUM(#REF!)+SUM(4:5)+SUM(B:B)"},
      // Columns C:E deleted.
      {columnsOut, "=SUM(A1:H1)+SUM(D1:H1)+SUM(A1:D1)+SUM(C1:E1)+D1+H1",
       "=SUM(A1:E1)+SUM(C1:E1)+SUM(A1:B1)+SUM(#REF!)+#REF!+E1"},
      {columnsOut, "=SUM(C:E)+SUM(B:F)", "=SUM(#REF!)+SUM(B:C)"},
      // Cells shifted: only what the block spans across the shift follows it.
      {down, "=C5+A5+D3+SUM(B2:C9)+SUM(C2:D9)+SUM(C2:C9)+SUM(C2:E9)+SUM(C1:D4)",
       "=C7+A5+D3+SUM(B2:C9)+SUM(C2:D11)+SUM(C2:C11)+SUM(C2:E9)+SUM(C1:D4)"},
      {down, "=SUM(C:C)+SUM(5:5)", "=SUM(C:C)+SUM(5:5)"},
      {up, "=C7+C5+A7+SUM(C2:D9)+SUM(B2:C9)+SUM(C5:D6)+SUM(C6:D9)",
       "=C5+#REF!+A7+SUM(C2:D7)+SUM(B2:C9)+SUM(#REF!)+SUM(C5:D7)"},
      {right, "=C5+C3+SUM(A5:D6)+SUM(A4:D5)+SUM(A5:D5)", "=E5+C3+SUM(A5:F6)+SUM(A4:D5)+SUM(A5:F5)"},
      {left, "=E5+C5+SUM(A5:F6)+SUM(A4:F5)", "=C5+#REF!+SUM(A5:D6)+SUM(A4:F5)"},
      // Through the sheet's name, in any letter case, quoted or not; another sheet, another
      // workbook, a 3D reference over several sheets, texts, names and functions stay.
      {rowsIn, "=Sheet1!A5+'Sheet1'!A5+SHEET1!$A$5:A9", "=Sheet1!A7+'Sheet1'!A7+SHEET1!$A$7:A11"},
      {rowsIn, "=Sheet2!A5+[1]Sheet1!A5+SUM(Sheet1:Sheet3!A5)+Sheet1:Sheet1!A5",
       "=Sheet2!A5+[1]Sheet1!A5+SUM(Sheet1:Sheet3!A5)+Sheet1:Sheet1!A7"},
      {rowsIn, R"(=IF(A5="A5",LOG10(A5),Total5)&Table1[A5])",
       R"(=IF(A7="A5",LOG10(A7),Total5)&Table1[A5])"},
      {rowsOut, "=Sheet1!A6+Sheet1!A1", "=Sheet1!#REF!+Sheet1!A1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Edited(c.before, c.edit), c.after) << c.before;
}

TEST(StructuralEditsFormulas, AnotherSheetFollowsOnlyThroughTheEditedSheetsName) {
  const SheetEdit edit = Rows(4, 8, Shift::Down);
  EXPECT_EQ(Edited("=Sheet1!C10+SUM(Sheet1!C2:C9)+C10", edit, false),
            "=Sheet1!C15+SUM(Sheet1!C2:C14)+C10");
  EXPECT_EQ(Edited("='My Data'!C10", edit, false), "='My Data'!C10");
  EXPECT_FALSE(EditFormula("=C10*2", FormulaEdit{edit, "Sheet1", false}));
  EXPECT_FALSE(EditFormula("=C3*2", FormulaEdit{edit, "Sheet1", true}));
}

// A copied sheet's formulas name its table's copy: references to the table by its name, and
// nothing else spelled so.
TEST(StructuralEditsFormulas, TableReferencesFollowTheCopiedTablesName) {
  struct Case {
    const char* before;
    const char* after;  // nullptr: unchanged
  } const cases[] = {
      {"=SUM(Records[Value])", "=SUM(Records2[Value])"},
      {"=records[[#This Row],[Key]]*2", "=Records2[[#This Row],[Key]]*2"},
      {"=ROWS(Records)+COUNT(Records[#Data])", "=ROWS(Records2)+COUNT(Records2[#Data])"},
      {"=Other[Records]+RecordsAll[Key]", nullptr},  // a column, another table
      {"=Records!A1+Records:Other!B2", nullptr},     // sheets
      {"=\"Records[Key]\"&'Records'!A1", nullptr},   // a text, a quoted sheet
      {"=Data!Records+[1]Records", nullptr},         // names through a sheet or a workbook
      {"=Records(1)", nullptr},                      // a function
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    const auto renamed = RenameTableIn(c.before, "Records", "Records2");
    EXPECT_EQ(renamed.value_or("(unchanged)"), c.after ? c.after : "(unchanged)");
  }
}

TEST(StructuralEditsAreas, ListsOfAreasFollowAndLoseWhatIsGone) {
  struct Case {
    SheetEdit edit;
    const char* before;
    const char* after;  // "" when every area went
  } const cases[] = {
      {Rows(5, 6, Shift::Down), "C2:C9 A1 B5", "C2:C11 A1 B7"},
      {Rows(8, 8, Shift::Down), "$A$1:$C$7", "$A$1:$C$7"},
      {Rows(5, 7, Shift::Up), "B5:C7 A1:A9", "A1:A6"},
      {Rows(5, 7, Shift::Up), "C6", ""},
      {Columns(2, 2, Shift::Left), "A1:C3", "A1:B3"},
  };
  for (const Case& c : cases) {
    const auto edited = EditAreaList(c.before, c.edit);
    EXPECT_EQ(edited ? *edited : std::string(c.before), c.after) << c.before;
  }
}

TEST_F(ExcelTest, StructuralEditsTotalsBelowCopiedRowsAndTheirReadersFollow) {
  auto summary = book->Worksheets()->Add(nullptr, sheet);
  summary->SetName("Summary");
  sheet->SetName("Data");
  sheet->Range("C2")->SetValue(1.0);
  sheet->Range("C3")->SetFormula("=C2+1");
  sheet->Range("E3")->SetFormula("=$C$10/C3");
  sheet->Range("C10")->SetFormula("=SUM(C2:C9)");
  sheet->Range("D1")->SetFormula("=C10*2");
  summary->Range("A1")->SetFormula("=Data!C10");
  book->Names()->Add("Total", "=Data!$C$10");
  book->Names()->Add("Twice", "=Data!$C$10*2");

  sheet->Rows(3)->Copy();
  sheet->Range("4:8")->Insert(xlDown);

  EXPECT_EQ(automation::CStr(sheet->Range("C15")->Formula()), "=SUM(C2:C14)");
  EXPECT_EQ(automation::CStr(sheet->Range("D1")->Formula()), "=C15*2");
  EXPECT_EQ(automation::CStr(summary->Range("A1")->Formula()), "=Data!C15");
  EXPECT_EQ(book->Names()->Item("Total")->RefersTo(), "=Data!$C$15");
  EXPECT_EQ(book->Names()->Item("Twice")->RefersTo(), "=Data!$C$15*2");
  // The copies' references move from their source as its own moved: a relative one to the row
  // above each copy, the fixed total to where it went.
  EXPECT_EQ(automation::CStr(sheet->Range("C3")->Formula()), "=C2+1");
  EXPECT_EQ(automation::CStr(sheet->Range("C8")->Formula()), "=C7+1");
  EXPECT_EQ(automation::CStr(sheet->Range("E3")->Formula()), "=$C$15/C3");
  EXPECT_EQ(automation::CStr(sheet->Range("E8")->Formula()), "=$C$15/C8");

  sheet->Range("4:8")->Delete();
  EXPECT_EQ(automation::CStr(sheet->Range("C10")->Formula()), "=SUM(C2:C9)");
  EXPECT_EQ(automation::CStr(summary->Range("A1")->Formula()), "=Data!C10");
  sheet->Range("2:10")->Delete();
  EXPECT_EQ(automation::CStr(sheet->Range("D1")->Formula()), "=#REF!*2");
  EXPECT_EQ(automation::CStr(summary->Range("A1")->Formula()), "=Data!#REF!");
}

TEST_F(ExcelTest, StructuralEditsValidationFormulasFollowTheirCells) {
  sheet->Range("H1:H5")->SetValue(1.0);
  auto validation = sheet->Range("B2")->Validation();
  validation->Add(xlValidateList, xlValidAlertStop, xlBetween, "=$H$1:$H$5");
  sheet->Range("3:3")->Insert(xlDown);
  EXPECT_EQ(sheet->Range("B2")->Validation()->Formula1(), "=$H$1:$H$6");
  sheet->Range("A1")->Insert(xlDown);
  EXPECT_EQ(sheet->Range("B2")->Validation()->Formula1(), "=$H$1:$H$6");
  sheet->Range("1:1")->Insert(xlDown);
  EXPECT_EQ(sheet->Range("B3")->Validation()->Formula1(), "=$H$2:$H$7");
}

}  // namespace
}  // namespace platform::excel

namespace platform::excel {
namespace {

TEST_F(ExcelTest, StructuralEditsSheetsCopiedTogetherNameEachOtherAndRenamesFollow) {
  sheet->SetName("Data");
  auto summary = book->Worksheets()->Add(nullptr, sheet);
  summary->SetName("Summary");
  sheet->Range("C10")->SetFormula("=SUM(C2:C9)");
  summary->Range("A1")->SetFormula("=Data!C10*2");
  summary->Range("A2")->SetFormula("='Data'!C10+Summary!A1");

  book->Worksheets()->Copy(book->Worksheets()->Items(), nullptr, summary);
  auto copy = book->Worksheets()->Item("Summary (2)");
  EXPECT_EQ(automation::CStr(copy->Range("A1")->Formula()), "='Data (2)'!C10*2");
  book->Worksheets()->Item("Data (2)")->SetName("Backup of Data");
  EXPECT_EQ(automation::CStr(copy->Range("A2")->Formula()),
            "='Backup of Data'!C10+'Summary (2)'!A1");

  // The original's rows move its readers; the copy's stay with the copied sheet.
  sheet->Range("4:8")->Insert(xlDown);
  EXPECT_EQ(automation::CStr(summary->Range("A1")->Formula()), "=Data!C15*2");
  EXPECT_EQ(automation::CStr(copy->Range("A1")->Formula()), "='Backup of Data'!C10*2");
  sheet->Delete();
  book->Worksheets()->Item("Backup of Data")->SetName("Data");
  EXPECT_EQ(automation::CStr(copy->Range("A1")->Formula()), "=Data!C10*2");
}

TEST_F(ExcelTest, StructuralEditsArrayFormulaRangesMoveWithTheirCells) {
  sheet->Range("A1:A3")->SetValue(1.0);
  sheet->Range("B1")->SetFormula("=SUM(A1:A3)");
  SheetModel& data = sheet->model();
  data.FindCell(1, 2)->OwnFormula()->fileAttributes = R"(t="array" ref="B1:B3")";
  sheet->Range("1:2")->Insert(xlDown);
  const CellFormula* moved = data.FindCell(3, 2)->formula();
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->text, "SUM(A3:A5)");
  EXPECT_EQ(moved->fileAttributes, R"(t="array" ref="B3:B5")");
}

}  // namespace
}  // namespace platform::excel
