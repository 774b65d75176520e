/*
 * Tests the add-in macro calls. Each one runs its macro in Excel under the "AddInCode." prefix, in
 * call order, with its argument passed on. GetReferenceCell returns the add-in's result, and a
 * macro the add-in lacks throws AutomationError.
 */
#include "common/AddInMacros.h"

#include <gtest/gtest.h>

#include "platform/automation/AutomationError.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/TestMachine.h"

namespace common {
namespace {

using platform::automation::Variant;

TEST(AddInMacros, RunByFullNameAndRecorded) {
  testing_support::TestMachine m;
  testing_support::ExcelFixture fixture(m.machine());
  auto excel = fixture.StartExcel();
  fixture.addIn().Returns("GetReferenceCell", Variant("Sheet2!$B$7"));

  EXPECT_EQ(GetReferenceCell(*excel, "Sheet1!$C$5"), "Sheet2!$B$7");
  ResetMWBStartedProperties(*excel);
  // It is called twice so the recorded list shows each run separately rather than once.
  ResetMWBStartedProperties(*excel);
  ResetInteractiveProperties(*excel, "C:\\Templates\\Quote.xlt");

  EXPECT_EQ(fixture.addIn().RunNames(),
            (std::vector<std::string>{
                "AddInCode.GetReferenceCell", "AddInCode.ResetMWBStartedProperties",
                "AddInCode.ResetMWBStartedProperties", "AddInCode.ResetInteractiveProperties"}));
  EXPECT_EQ(fixture.addIn().RunsOf("GetReferenceCell")[0].arguments[0].AsString(), "Sheet1!$C$5");
  EXPECT_EQ(fixture.addIn().RunsOf("ResetInteractiveProperties")[0].arguments[0].AsString(),
            "C:\\Templates\\Quote.xlt");
  EXPECT_THROW(RunAddInMacro(*excel, "NoSuchMacro"), platform::automation::AutomationError);
}

}  // namespace
}  // namespace common
