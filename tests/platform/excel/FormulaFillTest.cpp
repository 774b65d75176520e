// A formula written over a range through the object model: a column's cells hold one text between
// them wherever each reads it as its own, and show each its own formula, through every edit; the
// rows of plain formulas are known as plain as they are written, so the first edit after the fill
// visits no more rows than a later one.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/automation/Conversions.h"
#include "platform/excel/Range.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "tests/platform/excel/ExcelTestSupport.h"

namespace platform::excel {
namespace {

using automation::Variant;

class SharedFormulasFilledDown : public ExcelTest {
 protected:
  std::string FormulaOf(const std::string& address) {
    return automation::CStr(sheet->Range(address)->Formula());
  }
  // Whether the cells of the column hold the text of its first cell.
  bool HoldOneText(long top, long bottom, long column) {
    const SheetModel& data = sheet->model();
    const HeldText& first = data.FindCell(top, column)->formula()->text;
    for (long row = top + 1; row <= bottom; ++row)
      if (!data.FindCell(row, column)->formula()->text.SameHeld(first)) return false;
    return true;
  }
};

TEST_F(SharedFormulasFilledDown, EachCellShowsItsOwnFormulaAndTheColumnHoldsItOnceWhateverItNames) {
  struct Case {
    const char* what;
    const char* range;
    const char* formula;
    const char* cell;  // a cell down and right of the first
    const char* shows;
  } const cases[] = {
      {"its own row", "C2:C9", "=ROUND(A2*B2,2)+MAX(A2:B2)", "C7", "=ROUND(A7*B7,2)+MAX(A7:B7)"},
      {"other rows and whole columns", "D2:E9", "=SUM(A:A)-B1+A3", "E6", "=SUM(B:B)-C5+B7"},
      {"a fixed row", "F2:F9", "=A$1+A2", "F8", "=A$1+A8"},
      {"another sheet's row", "G2:G9", "=Other!A2*2", "G5", "=Other!A5*2"},
      {"another sheet's fixed cell", "H2:H9", "=Other!$A$1+A2", "H5", "=Other!$A$1+A5"},
      {"a row run off the sheet", "I1048570:I1048576", "=A1048572", "I1048576", "=#REF!"},
  };
  book->Worksheets()->Add(nullptr, sheet)->SetName("Other");
  for (const Case& c : cases) {
    sheet->Range(c.range)->SetFormula(Variant(c.formula));
    EXPECT_EQ(FormulaOf(c.cell), c.shows) << c.what;
    const Area area = sheet->Range(c.range)->reference().areas.front();
    EXPECT_EQ(FormulaOf(sheet->Cells(area.top, area.left)->Address(false, false)), c.formula);
    for (long column = area.left; column <= area.right; ++column)
      EXPECT_TRUE(HoldOneText(area.top, area.bottom, column)) << c.what;
  }
}

TEST_F(SharedFormulasFilledDown, EditsMoveEachCellsFormulaAsTheirOwn) {
  sheet->Range("C1:C20")->SetFormula(Variant("=A1*B1+SUM(A1:B1)"));
  sheet->Range("5:6")->Insert();
  EXPECT_EQ(FormulaOf("C4"), "=A4*B4+SUM(A4:B4)");
  EXPECT_EQ(FormulaOf("C9"), "=A9*B9+SUM(A9:B9)");
  sheet->Range("A:A")->Insert();  // every formula changes
  EXPECT_EQ(FormulaOf("D12"), "=B12*C12+SUM(B12:C12)");
  sheet->Range("D8")->SetValue(Variant(2.0));
  EXPECT_EQ(FormulaOf("D7"), "=B7*C7+SUM(B7:C7)");
  EXPECT_EQ(FormulaOf("D8"), "2");
  sheet->Range("D3")->AddComment("checked");
  sheet->Range("D3")->ClearComments();
  EXPECT_EQ(FormulaOf("D3"), "=B3*C3+SUM(B3:C3)");
}

TEST_F(SharedFormulasFilledDown,
       AnEditChangesTheCellsItMovesAndNotTheOnesHoldingTheirTextWithThem) {
  // Each cell names the rows above and below its own: a row inserted in the middle changes the
  // formulas of the cells around and under it, and not those above, nor a copy on another sheet.
  const char* formula = "=SUM(A:A)-B1+A3";
  sheet->Range("D2:D9")->SetFormula(Variant(formula));
  auto other = book->Worksheets()->Add(nullptr, sheet);
  sheet->Range("D2:D9")->Copy(other->Range("D2"));
  sheet->Range("6:6")->Insert();
  struct Case {
    const char* cell;
    const char* shows;
  } const inserted[] = {
      {"D2", formula},           {"D4", "=SUM(A:A)-B3+A5"}, {"D5", "=SUM(A:A)-B4+A7"},
      {"D7", "=SUM(A:A)-B5+A8"}, {"D8", "=SUM(A:A)-B7+A9"}, {"D10", "=SUM(A:A)-B9+A11"},
  };
  for (const Case& c : inserted) EXPECT_EQ(FormulaOf(c.cell), c.shows) << c.cell;
  EXPECT_TRUE(HoldOneText(2, 4, 4));
  for (long row = 2; row <= 9; ++row)
    EXPECT_EQ(automation::CStr(other->Cells(row, 4)->Formula()),
              "=SUM(A:A)-B" + std::to_string(row - 1) + "+A" + std::to_string(row + 1));

  // Taken back, every cell reads as filled, each changed one now its own.
  sheet->Range("6:6")->Delete();
  for (long row = 2; row <= 9; ++row)
    EXPECT_EQ(FormulaOf("D" + std::to_string(row)),
              "=SUM(A:A)-B" + std::to_string(row - 1) + "+A" + std::to_string(row + 1));
  EXPECT_EQ(automation::CStr(other->Range("D6")->Formula()), "=SUM(A:A)-B5+A7");
}

class EditCostMarksAsWritten : public ExcelTest {};

TEST_F(EditCostMarksAsWritten, AFillOfPlainFormulasAndValuesLeavesNoRowToVisit) {
  sheet->Range("A2:B400")->SetValue(Variant(3.0));
  sheet->Range("C2:C400")->SetFormula(Variant("=A2*B2+SUM(A:A)"));
  sheet->Range("D2:D400")->SetFormula(Variant("=C2-A1"));  // the row above: a run
  sheet->Range("E5")->SetFormula(Variant("=E4"));
  const PlainRows& marks = sheet->model().plainRows();
  ASSERT_TRUE(marks.Hold());
  EXPECT_EQ(const_cast<PlainRows&>(marks).Unknown(), std::vector<std::int32_t>{5});
  ASSERT_EQ(marks.runs().size(), 1u);
  EXPECT_EQ(marks.runs()[0].column, 4);
  EXPECT_EQ(marks.runs()[0].top, 2);
  EXPECT_EQ(marks.runs()[0].bottom, 400);
  EXPECT_EQ(marks.reach().held, 3);  // plain formulas stand in C and name up to it
  EXPECT_TRUE(marks.reach().wholeColumns);

  sheet->Range("D2:D400")->ClearContents();
  sheet->Range("E5")->ClearContents();
  sheet->Range("100:100")->Insert();
  EXPECT_EQ(automation::CStr(sheet->Range("C300")->Formula()), "=A300*B300+SUM(A:A)");
  EXPECT_EQ(automation::CStr(sheet->Range("C99")->Formula()), "=A99*B99+SUM(A:A)");
}

}  // namespace
}  // namespace platform::excel
