// The references a shared formula's cells move: every kind Excel moves (cells, ranges, whole
// columns and whole rows, in this sheet or another), their fixed parts kept; what only looks like
// a reference (names, functions, table columns, texts, sheet names) stays.
#include <gtest/gtest.h>

#include "platform/excel/FormulaText.h"

namespace platform::excel {
namespace {

TEST(SharedFormulasMoved, EveryReferenceExcelMovesMovesAndTheRestStays) {
  struct Case {
    const char* formula;
    long rows, columns;
    const char* moved;
  } const cases[] = {
      // Whole columns, right and down.
      {R"(CELL("width",B:B ))", 0, 1, R"(CELL("width",C:C ))"},
      {"SUM(A:C)", 3, 2, "SUM(C:E)"},
      {"SUM($A:C)+SUM($B:$B)", 1, 1, "SUM($A:D)+SUM($B:$B)"},
      {"VLOOKUP(A2,Sheet2!A:B,2,FALSE)", 1, 1, "VLOOKUP(B3,Sheet2!B:C,2,FALSE)"},
      {"SUM([1]Sheet1!A:A)", 0, 1, "SUM([1]Sheet1!B:B)"},
      // Whole rows.
      {"SUM(3:3)", 2, 5, "SUM(5:5)"},
      {"SUM($2:$2)+SUM(3:$5)", 1, 1, "SUM($2:$2)+SUM(4:$5)"},
      {"COUNT('My Sheet'!2:2)", 3, 0, "COUNT('My Sheet'!5:5)"},
      // Cells and ranges of cells, as before.
      {"SUM($B$2:B4)*A1", 2, 1, "SUM($B$2:C6)*B3"},
      {"A1#+B2:C3+A1:B2C", 1, 0, "A2#+B3:C4+A2:B2C"},
      // A part moved off the sheet loses the reference, a range whole.
      {"SUM(XFD:XFD)", 4, 1, "SUM(#REF!)"},
      {"SUM(A:XFD)", 0, 1, "SUM(#REF!)"},
      {"SUM(1048576:1048576,A1)", 1, 0, "SUM(#REF!,A2)"},
      {"Sheet2!B:B+Sheet2!A1:B2", 0, -1, "Sheet2!A:A+Sheet2!#REF!"},
      {"SUM($A:B)", -5, -2, "SUM(#REF!)"},
      {"SUM($A:$B,$1:$2)", -5, -2, "SUM($A:$B,$1:$2)"},
      // What is not a reference stays: functions and names that look like one, table columns,
      // texts, errors, numbers, and sheet names, quoted or between two sheets.
      {"LOG10(A1)+Total2+\\A1+Names?B2", 1, 0, "LOG10(A2)+Total2+\\A1+Names?B2"},
      {"SUM(Table1[[#This Row],[B2]:[C2]],Table1[A'[1']])", 1, 1,
       "SUM(Table1[[#This Row],[B2]:[C2]],Table1[A'[1']])"},
      {R"("2:2"&TEXT(A1,"h:mm")&"B:B")", 1, 1, R"("2:2"&TEXT(B2,"h:mm")&"B:B")"},
      {"IFERROR(#DIV/0!,#N/A)+2.5*1E3+0.5", 1, 1, "IFERROR(#DIV/0!,#N/A)+2.5*1E3+0.5"},
      {"'B:B'!A1+'2:2'!B:B+SUM(A:C!B1)", 1, 1, "'B:B'!B2+'2:2'!C:C+SUM(A:C!C2)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShiftReferences(c.formula, c.rows, c.columns), c.moved)
        << c.formula << " moved by " << c.rows << ", " << c.columns;
}

}  // namespace
}  // namespace platform::excel
