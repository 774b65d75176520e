/*
 * Checks how ClassifyExcelName sorts workbook Names into kinds and how IsBuiltInExcelName
 * recognises Excel's own names. In the first test each Name is added to a live workbook from the
 * fixture before it is classified, so Excel evaluates its refers-to formula. The second test works
 * on plain strings only.
 */
#include "common/ExcelNameKind.h"

#include <gtest/gtest.h>

#include "platform/excel/Excel.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/TestMachine.h"

namespace common {
namespace {

TEST(ClassifyExcelName, KindsByPrefixCaseSensitively) {
  testing_support::TestMachine m;
  testing_support::ExcelFixture fixture(m.machine());
  const auto excel = fixture.StartExcel();
  const auto book = excel->ActiveWorkbook();
  // The second sheet gets a name that starts with the prefix, so that names scoped to it classify
  // as kDuplicateSheet whatever follows the '!', while the same kind of name scoped to Sheet1
  // stays kField.
  book->Worksheets()->Item(2)->SetName("Qarn Duplicate of Sheet1");
  const auto names = book->Names();
  // The prefix is matched case-sensitively, so the lowercase and uppercase spellings fall to
  // kField. A prefixed name whose formula is a constant rather than a range gives kNoRange.
  struct Case {
    const char* name;
    const char* refersTo;
    ExcelNameKind kind;
  } cases[] = {
      {"QarnDestroy3", "=Sheet1!$7:$7", kDestroy},
      {"QarnGroup0", "=Sheet1!$5:$7", kGroup},
      {"QarnGroup12", "=Sheet1!$9:$11", kGroup},
      {"QarnSubGroup1", "=Sheet1!$5:$6", kSubGroup},
      {"QarnFiltersOnThisCell2", "=Sheet1!$B$2", kFiltersOnCell},
      {"QarnRows0", "=Sheet1!$6:$9", kRows},
      {"CustomerName", "=Sheet1!$C$6", kField},
      {"qarngroup1", "=Sheet1!$5:$7", kField},
      {"QARNROWS1", "=Sheet1!$5:$7", kField},
      {"'Qarn Duplicate of Sheet1'!A", "='Qarn Duplicate of Sheet1'!$C$6", kDuplicateSheet},
      {"'Qarn Duplicate of Sheet1'!QarnGroup0", "='Qarn Duplicate of Sheet1'!$5:$7",
       kDuplicateSheet},
      {"Sheet1!QarnGroup4", "=Sheet1!$5:$7", kField},
      {"QarnGroup9", "=5", kNoRange},
      {"QarnDestroy9", "=\"text\"", kNoRange},
  };
  for (const auto& c : cases) {
    const auto added = names->Add(c.name, platform::automation::Variant(c.refersTo));
    EXPECT_EQ(ClassifyExcelName(*added), c.kind) << c.name;
  }
  // A Name whose cells were deleted refers to no range any more.
  book->Worksheets()->Item(1)->Rows(6)->Delete();
  EXPECT_EQ(ClassifyExcelName(*names->Item("CustomerName")), kNoRange);
}

// Both the sheet qualifier and the _xlnm. form are accepted, and case is ignored. A name with a
// trailing digit, an ordinary sheet name or an empty string is not built in.
TEST(IsBuiltInExcelName, ExcelsOwnNamesWithOrWithoutTheirSheetAndInAnyCase) {
  const std::pair<const char*, bool> cases[] = {
      {"Print_Area", true},
      {"Sheet1!print_titles", true},
      {"'My Sheet'!_FilterDatabase", true},
      {"_xlnm.Print_Area", true},
      {"_XLNM.Criteria", true},
      {"Print_Area2", false},
      {"Sheet1!Total", false},
      {"QarnGroup0", false},
      {"", false},
  };
  for (const auto& [text, builtIn] : cases) EXPECT_EQ(IsBuiltInExcelName(text), builtIn) << text;
}

}  // namespace
}  // namespace common
