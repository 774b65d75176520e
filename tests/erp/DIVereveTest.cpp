/*
 * Tests the ERP session check against the demo ERP fixture. Each check reads the context string
 * through a new TemplateManager. Only while no session is held does it go on to GetObject, the
 * toolkit, the user info and the user session. Failures are judged by the boxes the recording user
 * collects: the check returns false without raising, shows one box under the "ERP error" title and
 * leaves the state's ContextManager cleared. The fixture's switches contextEmpty and
 * userSessionFails stay set until a test turns them off, while a FailNext fault is used up by the
 * one call it hits.
 */
#include "erp/DIVereve.h"

#include <functional>
#include <string>

#include "erpsim/DemoCompany.h"
#include "platform/automation/AutomationError.h"
#include "platform/bridge/BridgeClasses.h"
#include "tests/erp/ErpTestProcess.h"

namespace erp {
namespace {

using platform::bridge::ProcedureClass;
using Lines = std::vector<std::string>;

// Box prompts are compared with these texts character for character, so any change to the wording
// the check shows must be made here too.
constexpr const char* kNoContextText =
    "There is no connection to the ERP: the ERP context could not be read. Start the ERP client "
    "and log on, then try again.";
constexpr const char* kNoSessionText =
    "The ERP user session could not be created. Check that the ERP client is installed and that "
    "you are logged on.";

using DIVereveTest = ErpTestProcess;

// The first check's log shows the whole path: read the context, then the four session steps, and
// release the reader last.
TEST_F(DIVereveTest, TheFirstCheckOpensTheSessionAndLaterChecksOnlyReadTheContext) {
  EXPECT_TRUE(DIVereve::EnsureErpSession(*process));
  EXPECT_EQ(state().ErpContext, erpsim::kDemoContextString);
  EXPECT_TRUE(state().ErpSession);
  // ContextManager is cleared again once the check ends, matching the final release line.
  EXPECT_FALSE(state().ContextManager);
  EXPECT_EQ(erp.Lines(),
            (Lines{"create TemplateManager#1", "TemplateManager#1 call 124 ReadContextString()",
                   "GetObject", "zdlToolKit_getDefaultToolkit", "createUserInfo",
                   "createUserSession", "release TemplateManager#1"}));

  // Only the log is cleared, not its numbering, so the second check's reader is TemplateManager#2.
  erp.log().Clear();
  const auto session = state().ErpSession;
  EXPECT_TRUE(DIVereve::EnsureErpSession(*process));
  // A held session is kept as the same object and not recreated, so the second log holds only the
  // context read.
  EXPECT_EQ(state().ErpSession, session);
  EXPECT_EQ(erp.Lines(),
            (Lines{"create TemplateManager#2", "TemplateManager#2 call 124 ReadContextString()",
                   "release TemplateManager#2"}));
  // A successful check shows nothing.
  EXPECT_TRUE(user->boxes.empty());
}

TEST_F(DIVereveTest, AnEmptyContextFailsWithText500AndAttemptsNoSession) {
  erp.faults().contextEmpty = true;
  EXPECT_FALSE(DIVereve::EnsureErpSession(*process));
  EXPECT_FALSE(state().ErpSession);
  // No GetObject line means the check stopped before the session steps once the context came back
  // empty.
  for (const auto& line : erp.Lines()) EXPECT_NE(line, "GetObject");

  erp.faults().contextEmpty = false;
  // ASSERT, because the rest of the test needs a session to be open before the empty context is
  // set again.
  ASSERT_TRUE(DIVereve::EnsureErpSession(*process));
  erp.faults().contextEmpty = true;
  EXPECT_FALSE(DIVereve::EnsureErpSession(*process)) << "even with a session open";
  // Every read overwrites the stored context, so a failed empty read also wipes the context an
  // earlier read stored.
  EXPECT_EQ(state().ErpContext, "") << "the empty context replaces the one read before";
  EXPECT_TRUE(state().ErpSession) << "the session stays";
  // Two boxes: one from the failure with no session and one from the failure with a session open,
  // both with the same text.
  ASSERT_EQ(user->boxes.size(), 2u);
  for (const auto& box : user->boxes) {
    EXPECT_EQ(box.prompt, kNoContextText);
    EXPECT_EQ(box.title, "ERP error");
    EXPECT_EQ(box.buttons, platform::forms::vbOKOnly);
  }
}

TEST_F(DIVereveTest, AFailedSessionShowsText503AndIsTriedAgainNextTime) {
  erp.faults().userSessionFails = true;
  EXPECT_FALSE(DIVereve::EnsureErpSession(*process));
  EXPECT_FALSE(state().ErpSession);
  // The context reader is released even though the check fails after reading the context.
  EXPECT_FALSE(state().ContextManager);
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt, kNoSessionText);
  EXPECT_EQ(user->boxes[0].title, "ERP error");
  // With the fault still set, CreateUserSession alone returns false but adds no box; the one box
  // came from EnsureErpSession.
  EXPECT_FALSE(DIVereve::CreateUserSession(*process)) << "shows nothing of its own";
  EXPECT_EQ(user->boxes.size(), 1u);

  erp.faults().userSessionFails = false;
  erp.log().Clear();
  EXPECT_TRUE(DIVereve::EnsureErpSession(*process));
  // Index 2 follows the create line and the context read, so the retry went on to the session
  // steps rather than treating the earlier failure as final.
  EXPECT_EQ(erp.Lines()[2], "GetObject");
  EXPECT_TRUE(DIVereve::CreateUserSession(*process));
}

// The session check run after a failure was set up: it fails without raising, shows one box under
// the ERP title saying `told`, and releases the context reader.
class SessionFailures : public ErpTestProcess {
 protected:
  // One failure setup: `what` labels the trace, `fail` sets up the fault just before the check
  // runs, and `told` is the exact prompt expected.
  struct Case {
    std::string what;
    std::function<void()> fail;
    std::string told;
  };

  void ExpectTold(const std::string& told) {
    bool ensured = true;
    // ensured starts true, so a throw, which leaves it unassigned, still makes the EXPECT_FALSE
    // below fail.
    EXPECT_NO_THROW(ensured = DIVereve::EnsureErpSession(*process));
    EXPECT_FALSE(ensured);
    // ASSERT stops the case before boxes[0] is indexed when no box was shown.
    ASSERT_EQ(user->boxes.size(), 1u);
    EXPECT_EQ(user->boxes[0].prompt, told);
    EXPECT_EQ(user->boxes[0].title, "ERP error");
    EXPECT_EQ(user->boxes[0].buttons, platform::forms::vbOKOnly);
    EXPECT_FALSE(state().ContextManager);
    EXPECT_FALSE(state().ErpSession);
  }

  // Looks up the progId the class registry holds under TemplateManager's class id, so a case can
  // replace or remove that class by name.
  std::string TemplateManagerProgId() {
    return m->classes()
        .Lookup(platform::bridge::ClassInfo(ProcedureClass::TemplateManager).clsid)
        ->progId;
  }
};

// Every other failure of the check is told under the same title: what the ERP (or the runtime)
// says of it, or its number and source where it says nothing. The check fails, raises nothing,
// releases the context reader and opens no session.
using CrowdedFolderErpSession = SessionFailures;

TEST_F(CrowdedFolderErpSession, EveryFailureIsToldUnderTheErpTitle) {
  using platform::automation::AutomationError;
  // The progId is read before any case runs, because the last case replaces the factory registered
  // under it.
  const std::string templateManager = TemplateManagerProgId();
  const Case cases[] = {
      {"the ERP side raising",
       [&] {
         // FailNext fails only the next call 124 on a TemplateManager, so this fault is used up
         // within its own case.
         erp.faults().FailNext(ProcedureClass::TemplateManager, 124,
                               erpsim::Fault::Bridge("The ERP is not running"));
       },
       "The ERP is not running"},
      {"the bridge raising another number",
       [&] {
         erp.faults().FailNext(ProcedureClass::TemplateManager, 124,
                               erpsim::Fault::Other(-2147023174, "The RPC server is unavailable."));
       },
       "The RPC server is unavailable."},
      // Last: the reader stays unmade.
      {"the context reader not made, saying nothing of why",
       [&] {
         m->classes().AddFactory(templateManager,
                                 [](const auto&) -> platform::automation::ObjectRef {
                                   // The factory throws before any object exists, and the
                                   // description is empty, so the prompt falls back to the number,
                                   // the runtime's text and the source.
                                   throw AutomationError(-2147221164, "zdl1bridge", "");
                                 });
       },
       "-2147221164 Application-defined or object-defined error (zdl1bridge)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Boxes and log are cleared per case because ExpectTold counts exactly one box and the
    // GetObject check reads the whole log.
    user->boxes.clear();
    erp.log().Clear();
    c.fail();
    ExpectTold(c.told);
    for (const auto& line : erp.Lines()) EXPECT_NE(line, "GetObject");
  }
}

// Each failure says why in its one box: the bridge's own text whatever its number, else its number,
// the runtime's text and its source; texts 500 and 503 only for the check's own two failures.
using ToldReasonsErpSession = SessionFailures;

TEST_F(ToldReasonsErpSession, EachFailureGivesOneBoxSayingWhy) {
  // failRead returns a setup closure instead of setting the fault at once, so each fault is set
  // only on its own case's turn; the fault is captured by value because the parameter is gone when
  // the closure runs.
  auto failRead = [&](erpsim::Fault fault) {
    return [this, fault] { erp.faults().FailNext(ProcedureClass::TemplateManager, 124, fault); };
  };
  const std::string templateManager = TemplateManagerProgId();
  const Case cases[] = {
      {"440 from the bridge with no text of its own", failRead(erpsim::Fault::Other(440, "")),
       "440 Application-defined or object-defined error (zdl1bridge)"},
      {"513 from the bridge with a text of its own",
       failRead(erpsim::Fault::Other(513, "The ERP's context service is stopped.")),
       "The ERP's context service is stopped."},
      {"514 from the bridge with a text of its own",
       failRead(erpsim::Fault::Other(514, "No ERP licence is free.")), "No ERP licence is free."},
      {"the check's own: an empty context", [&] { erp.faults().contextEmpty = true; },
       kNoContextText},
      {"the check's own: no user session", [&] { erp.faults().userSessionFails = true; },
       kNoSessionText},
      // Last: the class stays unregistered.
      {"a class that cannot be made", [&] { m->classes().Unregister(templateManager); },
       "429 ActiveX component can't create object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    user->boxes.clear();
    c.fail();
    ExpectTold(c.told);
    // The two switches are turned off after each case because they stay set; the chained
    // assignment sets both to false.
    erp.faults().contextEmpty = erp.faults().userSessionFails = false;
  }
}

}  // namespace
}  // namespace erp
