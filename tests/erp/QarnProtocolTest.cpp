/*
 * Tests RunQarnRoutine, the sequence every mapping call runs: create a manager, reset it, register
 * it with addmanager and go on with the reference handed back, set the context, make the call,
 * release its output, reset again and release the manager. QarnVariation changes the order of the
 * last steps, the manager class, which errors count, whether other errors are raised and the title
 * shown. The tests compare the ERP log line by line, with OfManager putting in the manager number
 * that FirstManager finds. The state's CurrentManager is cleared after a routine that ends
 * normally and kept after one that fails.
 */
#include "erp/QarnProtocol.h"

#include "erp/DIVereve.h"
#include "erpsim/DemoCompany.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/bridge/OutputObject.h"
#include "tests/erp/ErpTestProcess.h"

namespace erp {
namespace {

using erpsim::Fault;
using platform::automation::AutomationError;
using platform::automation::CStr;
using platform::automation::Variant;
using platform::bridge::ProcedureClass;
using Lines = std::vector<std::string>;

// The dispatch id the log shows as "call 123 ReadCompany".
constexpr long kReadCompany = 123;

// The expected lines with "#N" standing for the manager the log names.
Lines OfManager(Lines lines, long manager) {
  // Each line is searched again from its start after each replacement; this ends because "#" plus
  // digits never contains "#N". Both "#N" and "#N'" lines get the number.
  for (auto& line : lines)
    for (auto at = line.find("#N"); at != std::string::npos; at = line.find("#N"))
      line.replace(at, 2, "#" + std::to_string(manager));
  return lines;
}

class QarnProtocolTest : public ErpTestProcess {
 protected:
  QarnProtocolTest() {
    // The session is opened once for every test, so each routine has a user session; the log is
    // then cleared so the routine's lines start at its create line.
    EXPECT_TRUE(DIVereve::EnsureErpSession(*process));
    erp.log().Clear();
  }
  // MappingManager.ReadCompany, read through its message output `message` when one is given.
  bool ReadCompany(const QarnVariation& variation = {}, std::string_view message = {}) {
    // The company is cleared first, so a refused routine leaves it empty.
    company.clear();
    return RunQarnRoutine(*process, variation, [&](QarnCall& call) {
      call.Call(kReadCompany, {Variant("")});
      // With a message output named, a non-empty message refuses the routine before the company is
      // read.
      if (!message.empty() && call.Refused(call.Output(message))) return false;
      company = CStr(call.Output("getOqarncompnumber"));
      return true;
    });
  }
  // The manager the log created first since it was last cleared.
  long FirstManager() {
    // Scans in log order and returns the first created manager, or 0 when nothing was created.
    for (const auto& entry : erp.server().log().entries())
      if (entry.step == erpsim::Step::Create) return entry.manager;
    return 0;
  }
  std::string company;
};

// Manager numbers run across classes: the constructor's check used TemplateManager#1, so the first
// routine's manager is #2.
const Lines kFullProtocol = {"create MappingManager#N",
                             "MappingManager#N reset 104",
                             "addmanager MappingManager#N -> MappingManager#N'",
                             "MappingManager#N' setcontext 121(\"100/demo/en\")",
                             "MappingManager#N' call 123 ReadCompany(\"\")",
                             "MappingManager#N' release output",
                             "MappingManager#N' reset 104",
                             "release MappingManager#N"};

TEST_F(QarnProtocolTest, ARoutineRunsTheStepsInOrderThroughTheHandedBackReference) {
  EXPECT_TRUE(ReadCompany());
  EXPECT_EQ(company, erpsim::kDemoCompanyNumber);
  EXPECT_EQ(erp.Lines(), OfManager(kFullProtocol, 2));
  EXPECT_FALSE(state().CurrentManager);
  EXPECT_TRUE(user->boxes.empty());
}

TEST_F(QarnProtocolTest, Variations) {
  struct Case {
    const char* name;
    QarnVariation variation;
    long dispatchId;
    Lines lines;
  } cases[] = {
      {"reset before the output is released",
       {.resetBeforeReleasingOutput = true},
       kReadCompany,
       {"create MappingManager#N", "MappingManager#N reset 104",
        "addmanager MappingManager#N -> MappingManager#N'",
        "MappingManager#N' setcontext 121(\"100/demo/en\")",
        "MappingManager#N' call 123 ReadCompany(\"\")", "MappingManager#N' reset 104",
        "MappingManager#N' release output", "release MappingManager#N"}},
      {"an object of the routine's own, a TemplateManager",
       {.managerClass = ProcedureClass::TemplateManager,
        .ownObject = true,
        .resetBeforeReleasingOutput = true},
       124,
       {"create TemplateManager#N", "TemplateManager#N reset 105",
        "addmanager TemplateManager#N -> TemplateManager#N'",
        "TemplateManager#N' setcontext 122(\"100/demo/en\")",
        "TemplateManager#N' call 124 ReadContextString()", "TemplateManager#N' reset 105",
        "release TemplateManager#N"}},
  };
  // Each case reads its manager number from the log, because the count goes on between cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    erp.log().Clear();
    EXPECT_TRUE(RunQarnRoutine(*process, c.variation, [&](QarnCall& call) {
      // ReadCompany takes one empty string; the TemplateManager's call 124 takes none.
      call.Call(c.dispatchId,
                c.dispatchId == kReadCompany ? std::vector{Variant("")} : std::vector<Variant>{});
      return true;
    }));
    // With ownObject set, the TemplateManager lines have no output release.
    EXPECT_EQ(erp.Lines(), OfManager(c.lines, FirstManager()));
    EXPECT_FALSE(state().CurrentManager);
  }
}

TEST_F(QarnProtocolTest, ErrorsAreShownUnderTheBridgeTitleOrTheRoutinesOwn) {
  struct Case {
    Fault fault;
    const char* title;
  } cases[] = {
      {Fault::Bridge("Table locked", "java.lang.IllegalStateException"), "ERP error"},
      {Fault::Bridge("Table locked", "JAVA"), "ERP error"},
      {Fault::Bridge("Table locked", "JaVa.util.X"), "ERP error"},
      {Fault::Other(70, "Table locked", "jav"), "Insert Qarn Fields"},
      {Fault::Other(70, "Table locked", "zdl1bridge"), "Insert Qarn Fields"},
  };
  // A source containing "java" in any letter case gives the ERP error title; "jav" and
  // "zdl1bridge" give the routine's own title.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault.source);
    user->boxes.clear();
    erp.log().Clear();
    erp.faults().FailNext(ProcedureClass::MappingManager, kReadCompany, c.fault);
    EXPECT_FALSE(ReadCompany());
    ASSERT_EQ(user->boxes.size(), 1u);
    EXPECT_EQ(user->boxes[0].prompt, "Table locked");
    EXPECT_EQ(user->boxes[0].title, c.title);
    EXPECT_EQ(user->boxes[0].buttons, platform::forms::vbOKOnly);
    // The failed object is neither reset nor released; the next routine replaces it.
    const long failed = FirstManager();
    // The call is the last step logged: nothing after it ran.
    EXPECT_EQ(erp.Lines().back(),
              OfManager({"MappingManager#N' call 123 ReadCompany(\"\")"}, failed)[0]);
    // The failed manager stays in the state until the next routine.
    ASSERT_TRUE(state().CurrentManager);
    erp.log().Clear();
    EXPECT_TRUE(ReadCompany());
    const Lines lines = erp.Lines();
    ASSERT_GE(lines.size(), 2u);
    // The next routine creates manager failed+1 first and only then releases the failed one.
    EXPECT_EQ(lines[0], "create MappingManager#" + std::to_string(failed + 1));
    EXPECT_EQ(lines[1], "release MappingManager#" + std::to_string(failed));
  }
}

TEST_F(QarnProtocolTest, AMessageOutputOfOneBlankRefusesTheRoutine) {
  erp.faults().FailNext(ProcedureClass::MappingManager, kReadCompany,
                        Fault::MessageOutput(" ", "getOermes"));
  // A message of one blank counts as a refusal: it is shown under the process title, and the
  // routine still resets and releases.
  EXPECT_FALSE(ReadCompany({}, "getOermes"));
  EXPECT_EQ(company, "");
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt, " ");
  EXPECT_EQ(user->boxes[0].title, "Marrowby") << "no title of its own";
  EXPECT_EQ(erp.Lines(), OfManager(kFullProtocol, 2)) << "still reset and released";
  EXPECT_FALSE(state().CurrentManager);

  user->boxes.clear();
  erp.faults().FailNext(ProcedureClass::MappingManager, kReadCompany,
                        Fault::MessageOutput("", "getOermes"));
  EXPECT_TRUE(ReadCompany({}, "getOermes")) << "an empty message is no refusal";
  EXPECT_TRUE(user->boxes.empty());
}

TEST_F(QarnProtocolTest, OnlyTheCallsOwnErrorCountsWhereTheRoutineIgnoresTheRest) {
  const QarnVariation onlyCall{.onlyCallErrors = true};
  // With onlyCallErrors, a failed reset is passed over, no box is shown and every step still runs.
  erp.faults().FailNext(ProcedureClass::MappingManager, 104, Fault::Bridge("reset failed"));
  EXPECT_TRUE(ReadCompany(onlyCall));
  EXPECT_EQ(company, erpsim::kDemoCompanyNumber);
  EXPECT_TRUE(user->boxes.empty());
  EXPECT_EQ(erp.Lines(), OfManager(kFullProtocol, 2)) << "every step still runs";

  // An error while reading the outputs ends the reading, silently.
  erp.log().Clear();
  // Reading an output that is not there ends the routine with false and no box, and the full
  // sequence still runs under manager 3.
  EXPECT_FALSE(RunQarnRoutine(*process, onlyCall, [&](QarnCall& call) {
    call.Call(kReadCompany, {Variant("")});
    call.Output("getTfields");
    return true;
  }));
  EXPECT_TRUE(user->boxes.empty());
  EXPECT_EQ(erp.Lines(), OfManager(kFullProtocol, 3));

  erp.faults().FailNext(ProcedureClass::MappingManager, kReadCompany, Fault::Bridge("no table"));
  // The call's own error is still shown.
  EXPECT_FALSE(ReadCompany(onlyCall));
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt, "no table");
}

TEST_F(QarnProtocolTest, ARoutineMayRaiseOtherErrorsAs513InsteadOfShowingThem) {
  // With raiseOtherErrors, a non-bridge error is raised as kNoErpContext with its description kept
  // and shows nothing, while a bridge error is still shown.
  const QarnVariation raise{.raiseOtherErrors = true};
  erp.faults().FailNext(ProcedureClass::MappingManager, kReadCompany,
                        Fault::Other(5, "Invalid procedure call"));
  try {
    ReadCompany(raise);
    ADD_FAILURE() << "no error";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), kNoErpContext);
    EXPECT_EQ(e.description(), "Invalid procedure call");
  }
  EXPECT_TRUE(user->boxes.empty());
  erp.faults().FailNext(ProcedureClass::MappingManager, kReadCompany, Fault::Bridge("locked"));
  EXPECT_FALSE(ReadCompany(raise));
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].title, "ERP error");
}

TEST_F(QarnProtocolTest, WithoutAUserSessionTheRegistrationFailsOnTheClientSide) {
  // A second process with no user session fails at registration: ReadCompany is never called, and
  // kNoUserSessionOpen is shown under the title otherErrorTitle 351 gives.
  auto other = m->StartProcess({.exeName = "Knobwork"});
  EXPECT_FALSE(RunQarnRoutine(*other, {.otherErrorTitle = 351}, [](QarnCall& call) {
    call.Call(kReadCompany, {Variant("")});
    return true;
  }));
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt, kNoUserSessionOpen);
  EXPECT_EQ(user->boxes[0].title, "New workbook from a template");
  EXPECT_TRUE(erp.log().CallsOf(ProcedureClass::MappingManager, kReadCompany).empty());
}

TEST(QarnTable, CountsAndIndexesAre16Bit) {
  auto table = std::make_shared<platform::bridge::OutputObject>();
  // 32,768 elements: index 32,767 is still readable, but the size does not fit 16 bits and raises
  // kOverflow.
  table->SetList("getStringAt", {"sizeString"}, std::vector<Variant>(32768, Variant("x")));
  QarnTable read(table);
  EXPECT_EQ(read.At("getStringAt", 32767).AsString(), "x");
  try {
    read.Size("sizeString");
    ADD_FAILURE() << "no overflow";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), platform::automation::err::kOverflow);
  }
}

}  // namespace
}  // namespace erp
