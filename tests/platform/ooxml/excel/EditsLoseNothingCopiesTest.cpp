// Copied rows, columns or cells inserted inside their own source: the copies go in whole, the
// size they were copied with, and push every cell they land on down or right, as Excel does;
// nothing of the user's is emptied. Each copy of a formula reads as its source cell reads where
// the insertion moved it.
#include <gtest/gtest.h>

#include "EditedCells.h"
#include "platform/excel/Constants.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

using EditsLoseNothingCopies = EditedCellsTest;

TEST_F(EditsLoseNothingCopies, CopiesInsertedInsideTheirSourcePushWhatTheyLandOn) {
  const EditedCase cases[] = {
      {"rows 2:4 at 4:6, one copy", "A1:A6",
       [](Worksheet& s) {
         s.Range("B2")->SetFormula("=A2*2");
         s.Range("B4")->SetFormula("=A4*2");
         s.Range("C2")->SetFormula("=SUM($A$2:$A$4)");
         s.Range("2:4")->Copy();
         s.Range("4:6")->Insert();
       },
       // The copies of rows 2-4 at 4-6, the user's rows 4-6 at 7-9; the copy of row 4 reads its
       // own row, as row 4 does where it went.
       "A1|11|\nA2|21|\nB2|=A2*2|\nC2|=SUM($A$2:$A$7)|\nA3|31|\nA4|21|\nB4|=A4*2|\n"
       "C4|=SUM($A$2:$A$7)|\nA5|31|\nA6|41|\nB6|=A6*2|\nA7|41|\nB7|=A7*2|\nA8|51|\nA9|61|\n"},
      {"rows 2:3 at 3:6, two copies", "A1:A6",
       [](Worksheet& s) {
         s.Range("2:3")->Copy();
         s.Range("3:6")->Insert();
       },
       "A1|11|\nA2|21|\nA3|21|\nA4|31|\nA5|21|\nA6|31|\nA7|31|\nA8|41|\nA9|51|\nA10|61|\n"},
      {"columns B:D at C:E, one copy", "A1:F1",
       [](Worksheet& s) {
         s.Range("B2")->SetFormula("=B1+1");
         s.Range("D2")->SetFormula("=D1*2");
         s.Range("B:D")->Copy();
         s.Range("C:E")->Insert();
       },
       "A1|11|\nB1|12|\nC1|12|\nD1|13|\nE1|14|\nF1|13|\nG1|14|\nH1|15|\nI1|16|\n"
       "B2|=B1+1|\nC2|=C1+1|\nE2|=E1*2|\nG2|=G1*2|\n"},
      {"columns B:C at C:F, two copies", "A1:F1",
       [](Worksheet& s) {
         s.Range("B:C")->Copy();
         s.Range("C:F")->Insert();
       },
       "A1|11|\nB1|12|\nC1|12|\nD1|13|\nE1|12|\nF1|13|\nG1|13|\nH1|14|\nI1|15|\nJ1|16|\n"},
      {"cells A2:B3 at A3:B4, shifted down", "A1:C4",
       [](Worksheet& s) {
         s.Range("A2:B3")->Copy();
         s.Range("A3:B4")->Insert(xlDown);
       },
       // Column C is not in the shifted block and stays.
       "A1|11|\nB1|12|\nC1|13|\nA2|21|\nB2|22|\nC2|23|\nA3|21|\nB3|22|\nC3|33|\nA4|31|\n"
       "B4|32|\nC4|43|\nA5|31|\nB5|32|\nA6|41|\nB6|42|\n"},
      {"cells B1:C1 at C1:F1, shifted right, two copies", "A1:D2",
       [](Worksheet& s) {
         s.Range("B1:C1")->Copy();
         s.Range("C1:F1")->Insert(xlToRight);
       },
       "A1|11|\nB1|12|\nC1|12|\nD1|13|\nE1|12|\nF1|13|\nG1|13|\nH1|14|\n"
       "A2|21|\nB2|22|\nC2|23|\nD2|24|\n"},
  };
  ExpectCells(cases);
}

// What the file kept for the part of the source the insertion moved (a merge in its last row) is
// made again on that part's copy, taken from where the part went.
TEST_F(EditsLoseNothingCopies, TheMovedPartsMergeIsMadeOnItsCopy) {
  const Package saved =
      OpenSave(MinimalWorkbook(R"(<sheetData><row r="4"><c r="B4"><v>1</v></c></row></sheetData>)"
                               R"(<mergeCells count="1"><mergeCell ref="B4:C4"/></mergeCells>)"),
               [](Worksheet& s) {
                 s.Range("2:4")->Copy();
                 s.Range("4:6")->Insert();
               });
  EXPECT_EQ(
      Element(saved.ReadPart("xl/worksheets/sheet1.xml"), "mergeCells"),
      R"(<mergeCells count="2"><mergeCell ref="B7:C7"/><mergeCell ref="B6:C6"/></mergeCells>)");
}

}  // namespace
}  // namespace platform::ooxml::excel
