// Range.Delete and Range.Insert over several areas do what Excel does for every area (blocks of
// whole rows, blocks of whole columns), or are refused whole, the workbook unchanged, where
// Excel refuses the selection; never the first area alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EditedCells.h"
#include "platform/automation/AutomationError.h"
#include "platform/excel/Constants.h"
#include "platform/excel/Names.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

using EditsLoseNothingAreas = EditedCellsTest;

constexpr const char* kMultiple = "This command cannot be used on multiple selections.";

// The formula of A2 and the Name "Middle" (C1:E1) follow every area's edit.
void Follow(Worksheet& s, const std::function<void(Worksheet&)>& edit, const char* sum,
            const char* middle) {
  s.Range("A2")->SetFormula("=SUM(A1:F1)");
  s.Parent()->Names()->Add("Middle", "=Sheet1!$C$1:$E$1");
  edit(s);
  EXPECT_EQ(automation::CStr(s.Range("A2")->Formula()), sum);
  EXPECT_EQ(s.Parent()->Names()->Item("Middle")->RefersTo(), middle);
}

TEST_F(EditsLoseNothingAreas, EveryAreaOfWholeRowsOrColumnsIsEdited) {
  const EditedCase cases[] = {
      {"columns B and D deleted", "A1:F1",
       [](Worksheet& s) {
         Follow(
             s, [](Worksheet& w) { w.Range("B:B,D:D")->Delete(); }, "=SUM(A1:D1)",
             "=Sheet1!$B$1:$C$1");
       },
       "A1|11|\nB1|13|\nC1|15|\nD1|16|\nA2|=SUM(A1:D1)|\n"},
      {"columns given right to left", "A1:F1", [](Worksheet& s) { s.Range("D:D,B:B")->Delete(); },
       "A1|11|\nB1|13|\nC1|15|\nD1|16|\n"},
      {"columns inserted left of B and of D:E", "A1:F1",
       [](Worksheet& s) {
         Follow(
             s, [](Worksheet& w) { w.Range("B:B,D:E")->Insert(); }, "=SUM(A1:I1)",
             "=Sheet1!$D$1:$H$1");
       },
       "A1|11|\nC1|12|\nD1|13|\nG1|14|\nH1|15|\nI1|16|\nA2|=SUM(A1:I1)|\n"},
      {"rows 2 and 4 deleted", "A1:A6", [](Worksheet& s) { s.Range("4:4,2:2")->Delete(); },
       "A1|11|\nA2|31|\nA3|51|\nA4|61|\n"},
      {"rows inserted above 2 and 4", "A1:A4", [](Worksheet& s) { s.Range("2:2,4:4")->Insert(); },
       "A1|11|\nA3|21|\nA4|31|\nA6|41|\n"},
  };
  ExpectCells(cases);
}

// An array formula over A8:B8, which deleting column B alone would cut, and a number in the
// last column but one, which one column inserted left of it keeps on the sheet and two do not.
constexpr const char* kRefusingSheet =
    R"(<sheetData><row r="8"><c r="A8"><f t="array" ref="A8:B8">A1:B1*2</f><v>22</v></c>)"
    R"(<c r="B8"><v>24</v></c><c r="XFC8"><v>1</v></c></row></sheetData>)";

TEST_F(EditsLoseNothingAreas, ASelectionExcelRefusesChangesNothing) {
  const struct Case {
    const char* what;
    std::function<void(Worksheet&)> edit;
    const char* refusal;
  } cases[] = {
      {"rows and columns deleted", [](Worksheet& s) { s.Range("B:B,3:3")->Delete(); }, kMultiple},
      {"rows and columns inserted", [](Worksheet& s) { s.Range("3:3,B:B")->Insert(); }, kMultiple},
      {"overlapping columns deleted", [](Worksheet& s) { s.Range("B:C,C:D")->Delete(); },
       kMultiple},
      {"overlapping rows inserted", [](Worksheet& s) { s.Range("2:3,3:3")->Insert(); }, kMultiple},
      {"cells of several areas deleted", [](Worksheet& s) { s.Range("A1,C3")->Delete(xlUp); },
       kMultiple},
      {"cells of several areas inserted", [](Worksheet& s) { s.Range("A1,C3")->Insert(xlDown); },
       kMultiple},
      {"copies inserted at several areas",
       [](Worksheet& s) {
         s.Range("1:1")->Copy();
         s.Range("3:3,5:5")->Insert();
       },
       kMultiple},
      // Asked of every area before any is edited: the right one alone would go.
      {"a column whose deletion cuts an array, and one right of it",
       [](Worksheet& s) { s.Range("B:B,D:D")->Delete(); }, "You can't change part of an array."},
      // Each alone pushes nothing off the sheet, both together do.
      {"columns that together push a cell off the sheet",
       [](Worksheet& s) { s.Range("C:C,E:E")->Insert(); }, kCellsOffSheetText},
  };
  const std::string unchanged = CellsAfter(
      "A1:F6", [](Worksheet&) {}, kRefusingSheet);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string refusal;
    long number = 0;
    const std::string cells = CellsAfter(
        "A1:F6",
        [&](Worksheet& s) {
          try {
            c.edit(s);
          } catch (const automation::AutomationError& e) {
            number = e.number();
            refusal = e.description();
          }
        },
        kRefusingSheet);
    EXPECT_EQ(number, kExcelError);
    EXPECT_EQ(refusal, c.refusal);
    EXPECT_EQ(cells, unchanged);
  }
}

}  // namespace
}  // namespace platform::ooxml::excel
