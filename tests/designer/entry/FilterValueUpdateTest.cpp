// updateFilterValue: the values go to the ERP through FilterUpdateManager 114 on a list of their
// own, counted with a 16-bit number; errors are shown under 501 (bridge) or 164 and stop the send.
#include <vector>

#include "erp/DIVereve.h"
#include "erpsim/DemoCompany.h"
#include "tests/designer/entry/EntryFixture.h"

namespace designer::entry {
namespace {

namespace bridge = platform::bridge;
namespace forms = platform::forms;
using platform::automation::Array;
using platform::automation::Variant;

// Each test sends through one ExcelIntegrationImpl object that lives as long as the test, then
// checks what the member did in the ERP simulator's log and database.
class FilterValueUpdateTest : public EntryTest {
 protected:
  // The session exists before the member runs, so the log shows the member's own steps only.
  FilterValueUpdateTest() { EXPECT_TRUE(erp::DIVereve::EnsureErpSession(*process)); }

  void Send(Variant values, std::int32_t length) {
    // Clearing the log first means Calls and Steps see only this send, not the session setup or an
    // earlier case.
    erp.log().Clear();
    addIn->updateFilterValue(templateName, values, length);
  }
  static Variant Values(long count, long lowerBound = 0) {
    // Bounds run from lowerBound to lowerBound + count - 1, so Values(2, 1) has bounds 1..2 and
    // the member's read from 0 fails with "Subscript out of range".
    Array values(lowerBound, lowerBound + count - 1);
    for (long i = 0; i < count; ++i) values(lowerBound + i) = Variant("value " + std::to_string(i));
    return Variant(std::move(values));
  }
  std::vector<erpsim::LogEntry> Calls() {
    return erp.log().CallsOf(bridge::ProcedureClass::FilterUpdateManager, 114);
  }
  std::vector<erpsim::Step> Steps() {
    // This keeps the step of every FilterUpdateManager entry, whatever its procedure number, so a
    // send that stops before its call still shows its setup and Release.
    std::vector<erpsim::Step> steps;
    for (const auto& entry : erp.log().entries())
      if (entry.procedureClass == bridge::ProcedureClass::FilterUpdateManager)
        steps.push_back(entry.step);
    return steps;
  }
  std::vector<std::string> StoredValues() {
    std::vector<std::string> values;
    // Values come back in position order, so the comparisons also check the order the values were
    // sent in.
    auto query = erp.database().Prepare(
        "SELECT value FROM template_filter_values WHERE template = ? ORDER BY position");
    query.Bind(1, templateName);
    while (query.Step()) values.push_back(query.Text(0));
    return values;
  }

  std::string templateName{erpsim::kDemoExcelTemplate};
  // The add-in's object, held for the whole test as the add-in holds it.
  std::shared_ptr<ExcelIntegrationImpl> addIn = ExcelObject();
};

TEST_F(FilterValueUpdateTest, SendsTheFirstLengthValuesInOrderOnTheProtocolSteps) {
  // Three values with a length of 2: only "value 0" and "value 1" go out, so the length decides
  // how many values are sent, not the array's size.
  Send(Values(3), 2);
  const auto calls = Calls();
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].arguments.size(), 2u);
  EXPECT_EQ(erpsim::Describe(calls[0].arguments[0]), "\"" + templateName + "\"");
  EXPECT_EQ(erpsim::Describe(calls[0].arguments[1]), "FilterUpdateList[\"value 0\", \"value 1\"]");
  using enum erpsim::Step;
  // A successful call is followed by a second Reset and ReleaseOutput before Release; the failing
  // cases below lack both.
  EXPECT_EQ(Steps(), (std::vector<erpsim::Step>{Create, Reset, AddManager, SetContext, Call, Reset,
                                                ReleaseOutput, Release}));
  EXPECT_EQ(StoredValues(), (std::vector<std::string>{"value 0", "value 1"}));
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(FilterValueUpdateTest, NoValuesStillSendsAnEmptyList) {
  // An empty Variant with a length of 0 is not an error: one call still goes out, carrying an
  // empty list.
  Send(Variant(), 0);
  const auto calls = Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(erpsim::Describe(calls[0].arguments[1]), "FilterUpdateList[]");
}

TEST_F(FilterValueUpdateTest, ErrorsAreShownUnderTheirTitleAndNothingIsSent) {
  struct Case {
    const char* what;
    Variant values;
    std::int32_t length;
    std::string prompt;
    long title;
  };
  const std::vector<Case> cases = {
      // The 16-bit counter: past the last value at exactly 32,768, before the first above it.
      {"32,768 values", Values(32768), 32768, "Overflow", 164},
      {"40,000 values", Values(40000), 40000, "Overflow", 164},
      {"an array from 1", Values(2, 1), 2, "Subscript out of range", 164},
      {"fewer values than the length", Values(1), 2, "Subscript out of range", 164},
      {"no array", Variant("one"), 1, "Type mismatch", 164},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    user.WillAnswer(forms::vbOK, c.prompt);
    Send(c.values, c.length);
    // The check for no 114 call shows that each of these errors occurs while the list is built,
    // before anything reaches the ERP.
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(user.Boxes().back().title, Text(c.title));
    // Stopped at once: no second reset.
    using enum erpsim::Step;
    EXPECT_EQ(Steps(), (std::vector<erpsim::Step>{Create, Reset, AddManager, SetContext, Release}));
  }
  // This is checked once after all cases: none of the failed sends stored anything for the
  // template.
  EXPECT_TRUE(StoredValues().empty());
}

TEST_F(FilterValueUpdateTest, AnErrorOfTheErpIsShownUnderTheBridgeTitle) {
  // The simulator fails only the next 114 call; its bridge fault is shown under title 501 rather
  // than 164, and Release follows Call with no second Reset.
  erp.faults().FailNext(bridge::ProcedureClass::FilterUpdateManager, 114,
                        erpsim::Fault::Bridge("filter values locked"));
  user.WillAnswer(forms::vbOK, "filter values locked");
  Send(Values(1), 1);
  EXPECT_EQ(user.Boxes().back().title, Text(501));
  using enum erpsim::Step;
  EXPECT_EQ(Steps(),
            (std::vector<erpsim::Step>{Create, Reset, AddManager, SetContext, Call, Release}));
}

}  // namespace
}  // namespace designer::entry
