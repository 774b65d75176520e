// Whole rows of several areas deleted at once leave the workbook exactly as deleting each area
// alone, from the bottom one up, leaves it: every formula, Name and held range follows.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/automation/Conversions.h"
#include "platform/excel/FormulaEdits.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "tests/platform/excel/ExcelTestSupport.h"

namespace platform::excel {
namespace {

using automation::Variant;

constexpr SheetId kData = 1;
// Rows 3 to 4, 7 and 9 to 10 deleted.
const std::vector<Area> kDeleted = {Area::Rows(3, 4), Area::Rows(7, 7), Area::Rows(9, 10)};

std::string Edited(const std::string& formula, const SheetEdit& edit) {
  const auto edited = EditFormula(formula, FormulaEdit{edit, "Sheet1", true});
  return edited ? *edited : formula;
}

// The formula after each area's deletion alone, from the bottom area up.
std::string OneByOne(std::string formula) {
  for (auto area = kDeleted.rbegin(); area != kDeleted.rend(); ++area)
    formula = Edited(formula, StructuralEdit{kData, *area, Shift::Up});
  return formula;
}

TEST(EditCostSaveRowDeletes, FormulasFollowSeveralRowBlocksAsTheyFollowEachAlone) {
  const SheetEdit together = RowDeletes(kData, kDeleted);
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      // Above, between and below the blocks; in a deleted row.
      {"=A2+A5+A8+A11+A4", "=A2+A3+A5+A6+#REF!"},
      // Ranges lose the deleted rows within them; one all deleted is gone.
      {"=SUM(A1:A12)+SUM(A4:A8)+SUM(A9:A10)+SUM(A3:A4)",
       "=SUM(A1:A7)+SUM(A3:A5)+SUM(#REF!)+"
       "SUM(#REF!)"},
      {"=SUM(A3:A7)+SUM(A7:A9)+SUM($A$8:$A$12)", "=SUM(A3:A4)+SUM(A5:A5)+SUM($A$5:$A$7)"},
      {"=SUM(1:12)+SUM(7:7)+SUM(B:B)+Sheet1!A11", "=SUM(1:7)+SUM(#REF!)+SUM(B:B)+Sheet1!A6"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Edited(c.before, together), c.after) << c.before;
    EXPECT_EQ(Edited(c.before, together), OneByOne(c.before)) << c.before;
  }
}

class EditCostSaveRowDeletesTest : public ExcelTest {
 protected:
  // A data sheet with values in column A and formulas naming it, a sheet naming it, Names over
  // its places and a range held over its rows.
  std::shared_ptr<Workbook> Laid() {
    auto laid = excel->Workbooks()->Add();
    auto data = laid->Worksheets()->Item(1);
    auto other = laid->Worksheets()->Add(nullptr, data);
    for (long r = 1; r <= 14; ++r) {
      data->Cells(r, 1)->SetValue(Variant("r" + std::to_string(r)));
      data->Cells(r, 2)->SetFormula(Variant("=A" + std::to_string(r) + "&\"!\""));
    }
    data->Range("C14")->SetFormula(Variant("=SUM(B1:B12)+COUNTA(A3:A4)+COUNTA(A8:A11)"));
    other->Range("A1")->SetFormula(
        Variant("='" + data->Name() + "'!A8+SUM('" + data->Name() + "'!A6:A13)"));
    laid->Names()->Add("Block", Variant(data->Range("A5:A10")));
    laid->Names()->Add("Gone", Variant(data->Range("A9")));
    laid->Names()->Add("Below", Variant(data->Range("12:13")));
    return laid;
  }

  // Every cell's formula or value, and every Name, of a workbook.
  static std::vector<std::string> Contents(Workbook& of) {
    std::vector<std::string> contents;
    for (long s = 1; s <= of.Worksheets()->Count(); ++s)
      for (long r = 1; r <= 14; ++r)
        for (long c = 1; c <= 3; ++c)
          contents.push_back(automation::CStr(of.Worksheets()->Item(s)->Cells(r, c)->Formula()));
    for (const auto& name : of.Names()->Items())
      contents.push_back(name->Name() + " " + name->RefersTo());
    return contents;
  }
};

TEST_F(EditCostSaveRowDeletesTest, ARangeOfSeveralRowBlocksDeletesAsEachBlockFromTheBottomUp) {
  auto together = Laid();
  auto held = together->Worksheets()->Item(1)->Range("A6:A12");
  together->Worksheets()->Item(1)->Range("9:10,3:4,7:7")->Delete();
  auto alone = Laid();
  auto heldAlone = alone->Worksheets()->Item(1)->Range("A6:A12");
  for (const char* rows : {"9:10", "7:7", "3:4"})
    alone->Worksheets()->Item(1)->Range(rows)->Delete();

  EXPECT_EQ(Contents(*together), Contents(*alone));
  EXPECT_EQ(held->Address(), heldAlone->Address());
  EXPECT_EQ(held->Address(), "$A$4:$A$7");
  EXPECT_EQ(automation::CStr(together->Worksheets()->Item(1)->Cells(3, 1)->Value()), "r5");
  EXPECT_EQ(automation::CStr(together->Worksheets()->Item(1)->Cells(9, 3)->Formula()),
            "=SUM(B1:B7)+COUNTA(#REF!)+COUNTA(A5:A6)");
}

}  // namespace
}  // namespace platform::excel
