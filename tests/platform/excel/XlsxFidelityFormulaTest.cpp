// Formulas as the object model keeps them: the text a file gave, moved as Excel moves a formula
// that is copied, and the cells of a shared formula given their own when the group changes.
#include "platform/excel/FormulaText.h"
#include "tests/platform/excel/ExcelTestSupport.h"

namespace platform::excel {
namespace {

using automation::Variant;

TEST(XlsxFidelityFormulaText, RelativeReferencesMoveAndTheRestStays) {
  struct Case {
    const char* formula;
    long rows, columns;
    const char* moved;
  } const cases[] = {
      {"B2*2", 1, 0, "B3*2"},
      {"SUM($B$2:B4)", 2, 1, "SUM($B$2:C6)"},
      {"$A1+A$1", 3, 3, "$A4+D$1"},
      {"\"B2\"&'Sheet B2'!B2", 1, 0, "\"B2\"&'Sheet B2'!B3"},
      {"LOG10(A1)+_xlfn.CONCAT(A1,\"x\")", 1, 1, "LOG10(B2)+_xlfn.CONCAT(B2,\"x\")"},
      {"Total2+A1", 0, 1, "Total2+B1"},
      {"A1", -1, 0, "#REF!"},
      {"XFD1", 0, 1, "#REF!"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShiftReferences(c.formula, c.rows, c.columns), c.moved) << c.formula;
}

class XlsxFidelityFormulas : public ExcelTest {};

TEST_F(XlsxFidelityFormulas, AreSetReadAndCopiedAsExcelDoes) {
  sheet->Range("B2:B3")->SetFormula(Variant("=A2*2"));
  EXPECT_EQ(sheet->Range("B3")->Formula().AsString(), "=A3*2");
  EXPECT_TRUE(sheet->Range("B3")->Value().IsEmpty());  // not calculated here
  sheet->Range("B2:B3")->Copy(sheet->Range("D5"));
  EXPECT_EQ(sheet->Range("D6")->Formula().AsString(), "=C6*2");
  sheet->Range("B2")->SetValue(Variant(4.0));
  EXPECT_EQ(sheet->Range("B2")->Formula().AsString(), "4");
  EXPECT_EQ(sheet->Range("B3")->Formula().AsString(), "=A3*2");
}

TEST(XlsxFidelitySharedFormula, TheGroupsCellsKeepTheirFormulaWhenItsFirstCellChanges) {
  SheetModel sheet(1, "Sheet1", "Sheet1");
  for (long row = 2; row <= 4; ++row) {
    Cell& cell = sheet.GetOrCreateCell(row, 4);
    cell.value = static_cast<double>(row);
    cell.Extras().formula =
        CellFormula{row == 2 ? "B2*2" : "",
                    row == 2 ? "t=\"shared\" ref=\"D2:D4\" si=\"0\"" : "t=\"shared\" si=\"0\""};
  }
  sheet.sharedFormulas = true;  // as the file reader marks a sheet whose cells share formulas
  EXPECT_EQ(CellFormulaText(sheet, 4, 4), "B4*2");

  // Rows inserted above move the cells out of the group's range: they take their own first.
  SheetModel moved(sheet, 2, "Moved", "Moved");
  moved.sharedFormulas = true;
  ModelAccount account;
  moved.InsertShiftDown(Area{1, 1, 1, kMaxColumns}, account);
  EXPECT_EQ(*moved.FindCell(3, 4)->formula(), (CellFormula{"B2*2", ""}));
  EXPECT_EQ(*moved.FindCell(5, 4)->formula(), (CellFormula{"B4*2", ""}));

  const Area changed = Area::Cell(2, 4);
  UnshareFormulas(sheet, {&changed, 1}, account);
  sheet.FindCell(2, 4)->SetConstant(1.0);
  EXPECT_EQ(sheet.FindCell(2, 4)->formula(), nullptr);
  EXPECT_EQ(*sheet.FindCell(3, 4)->formula(), (CellFormula{"B3*2", ""}));
  EXPECT_EQ(*sheet.FindCell(4, 4)->formula(), (CellFormula{"B4*2", ""}));
}

}  // namespace
}  // namespace platform::excel
