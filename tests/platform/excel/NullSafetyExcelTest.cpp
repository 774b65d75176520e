// Excel's members that can answer Nothing answer an object variable: asking is safe, using it
// raises 91 as the Basic runtime does.
#include "platform/automation/ObjectVariable.h"
#include "tests/platform/excel/ExcelTestSupport.h"

namespace platform::excel {
namespace {

using automation::err::kObjectVariableNotSet;

class NullSafetyExcelTest : public ExcelTest {};

// A cell without a comment answers Nothing, and using that raises kObjectVariableNotSet. Once book
// is closed nothing is active, so the active workbook, sheet and cell become Nothing. Calling a
// member on any of them, or dereferencing one, raises that same error.
TEST_F(NullSafetyExcelTest, WithNoWorkbookOpenTheActiveObjectsAreNothing) {
  EXPECT_FALSE(excel->ActiveCell().IsNothing());
  EXPECT_EQ(excel->ActiveWorkbook(), book);
  EXPECT_TRUE(sheet->Range("B2")->Comment().IsNothing());
  EXPECT_EQ(ErrorOf([&] { sheet->Range("B2")->Comment()->Text(); }), kObjectVariableNotSet);

  book->Close(false);
  EXPECT_TRUE(excel->ActiveWorkbook().IsNothing());
  EXPECT_TRUE(excel->ActiveSheet().IsNothing());
  EXPECT_TRUE(excel->ActiveCell().IsNothing());
  EXPECT_EQ(ErrorOf([&] { excel->ActiveWorkbook()->Name(); }), kObjectVariableNotSet);
  EXPECT_EQ(ErrorOf([&] { excel->ActiveSheet()->Name(); }), kObjectVariableNotSet);
  EXPECT_EQ(ErrorOf([&] { excel->ActiveCell()->Row(); }), kObjectVariableNotSet);
  EXPECT_EQ(ErrorOf([&] { *excel->ActiveCell(); }), kObjectVariableNotSet);
}

// An ObjectVariable converts to one of a base type and into a Variant holding the same object. It
// compares equal to another variable on the same object. A default-constructed one equals nullptr
// and becomes a Nothing Variant, and Get on it raises.
TEST_F(NullSafetyExcelTest, AnObjectVariableHandsItsObjectOnAndComparesAsIs) {
  automation::ObjectVariable<Workbook> held = excel->ActiveWorkbook();
  automation::ObjectVariable<automation::Object> any = held;
  EXPECT_EQ(any.Shared(), book);
  EXPECT_EQ(automation::Variant(held).AsObject(), book);
  EXPECT_EQ(held, excel->ActiveWorkbook());
  automation::ObjectVariable<Workbook> nothing;
  EXPECT_EQ(nothing, nullptr);
  EXPECT_TRUE(automation::Variant(nothing).IsNothing());
  EXPECT_EQ(ErrorOf([&] { nothing.Get(); }), kObjectVariableNotSet);
}

}  // namespace
}  // namespace platform::excel
