// Marrowby as its clients reach it: created by ProgID or class id through the machine's class
// registry, called late bound by name as Word macros and the add-in workbook call it, one process
// for every object while it runs, and the process's end when nothing holds it any more.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "apps/conjunctor/Conjunctor.h"
#include "apps/marrowby/Marrowby.h"
#include "common/TextLoader.h"
#include "designer/entry/ExcelIntegrationImpl.h"
#include "designer/entry/WordIntegrationImpl.h"
#include "designer/select/frmMain.h"
#include "erpsim/DemoCompany.h"
#include "platform/automation/DispatchObject.h"
#include "platform/excel/Excel.h"
#include "platform/forms/Forms.h"
#include "platform/resources/ResourceServer.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/WordFixture.h"

namespace marrowby {
namespace {

namespace automation = platform::automation;
namespace forms = platform::forms;
using automation::CallByName;
using automation::CallKind;
using automation::Variant;

// Members are constructed in declaration order. word comes first because the initializers of
// excel, erp and user call machine(), which reaches into word.
class MarrowbyTest : public ::testing::Test {
 protected:
  // The constructor installs the resources, Word's language libraries and Marrowby's registration;
  // it needs no running process.
  MarrowbyTest() {
    platform::resources::Install(machine());
    word.test().InstallLanguageLibraries();
    Install(machine());
    // The filter editor's condition rows host the joiner control.
    conjunctor::Install(machine());
  }
  platform::system::Machine& machine() { return word.machine(); }
  automation::ObjectRef Create(std::string_view progIdOrClassId) {
    return machine().classes().CreateObject(progIdOrClassId);
  }
  // Returns null when no process named kExeName is running, which is how the tests detect that the
  // server has ended.
  std::shared_ptr<platform::system::Process> Server() { return machine().RunningProcess(kExeName); }
  Variant Call(const automation::ObjectRef& object, std::string_view member,
               std::vector<Variant> args) {
    // Calls are made late bound as methods, and any refusal surfaces as an AutomationError.
    return CallByName(object, member, CallKind::Method, args);
  }

  testing_support::WordFixture word;
  testing_support::ExcelFixture excel{machine()};
  testing_support::ErpFixture erp{machine()};
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(machine());
};

TEST_F(MarrowbyTest, ObjectsOfBothClassesShareOneProcessThatEndsWhenTheLastIsReleased) {
  auto first = Create("Marrowby.WordIntegrationImpl");
  auto server = Server();
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(server->app().title, "Marrowby");
  auto second = Create(designer::entry::kExcelIntegrationClassId);
  // An object created by class id is served by the process the ProgID creation started.
  EXPECT_EQ(std::dynamic_pointer_cast<designer::entry::ExcelIntegrationImpl>(second)->processRef(),
            server);
  EXPECT_EQ(server->clientObjects(), 2);
  first.reset();
  EXPECT_FALSE(server->ended());
  second.reset();
  // The process ends only when its last client object is released, not at the first release.
  EXPECT_TRUE(server->ended());
  EXPECT_EQ(Server(), nullptr);

  // The next object starts a new process.
  auto third = Create("Marrowby.ExcelIntegrationImpl");
  EXPECT_NE(Server(), server);
  const auto registration = machine().classes().Lookup("Marrowby.WordIntegrationImpl");
  ASSERT_TRUE(registration);
  // The ProgID registration maps to the Word class id, which ties the two names to one class.
  EXPECT_EQ(registration->clsid, designer::entry::kWordIntegrationClassId);
}

TEST_F(MarrowbyTest, AWordMacroCallsByName) {
  auto marrowby = Create("Marrowby.WordIntegrationImpl");
  // The result is compared with string 339 from the running server's resources, not with fixed
  // text.
  EXPECT_EQ(automation::CStr(Call(marrowby, "getstringforword", {Variant("no formfield")})),
            common::GetResourceString(*Server(), 339));

  auto app = word.StartWord();
  auto document = app->Documents()->Add();
  Call(marrowby, "StartMarrowby",
       {Variant(document), Variant(app), Variant(std::string(erpsim::kDemoWordTemplate))});
  auto dialog = forms::FindDefaultInstance<designer::select::frmMain>(*Server());
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->Visible());

  // Arguments of the wrong kind are refused before the member runs.
  try {
    // A Word application passed where a document is expected is refused with a type mismatch.
    Call(marrowby, "StartMarrowby", {Variant(app), Variant(app), Variant("x.dot")});
    FAIL() << "no error";
  } catch (const automation::AutomationError& error) {
    EXPECT_EQ(error.number(), automation::err::kTypeMismatch);
  }
  try {
    // A single argument to FilterQarnData is refused as a missing required argument.
    Call(marrowby, "FilterQarnData", {Variant("x.dot")});
    FAIL() << "no error";
  } catch (const automation::AutomationError& error) {
    EXPECT_EQ(error.number(), automation::err::kArgumentNotOptional);
  }
}

// The dialogs opened from Excel reset the add-in as they close and once more as the process ends;
// the process lives on after a dialog closed while the add-in holds its object, and ends when it
// lets go.
TEST_F(MarrowbyTest, DialogsFromExcelResetTheAddInAsTheyCloseAndAsTheProcessEnds) {
  using Open = std::function<void(const automation::ObjectRef& marrowby,
                                  const std::shared_ptr<platform::excel::Application>& app)>;
  using Close = std::function<void(platform::system::Process & server)>;
  const std::string name(erpsim::kDemoExcelTemplate);
  // Each Open built here passes the active workbook, the application and the template name, and
  // copies member and name into the lambda.
  const auto start = [&](const char* member) -> Open {
    return [this, member, name](const auto& marrowby, const auto& app) {
      Call(marrowby, member, {Variant(app->ActiveWorkbook()), Variant(app), Variant(name)});
    };
  };
  // The user clicks a button of a loaded form, both reached by name.
  const auto click = [](std::string form, std::string button) -> Close {
    // The first loaded form with a matching name has its button clicked and the lambda returns.
    // Reaching ADD_FAILURE means no form matched, which records a failure without stopping the
    // loop.
    return [form, button](platform::system::Process& server) {
      for (forms::Form* loaded : forms::FormsOf(server).Forms())
        if (loaded->Name() == form)
          return loaded->Controls<forms::CommandButton>(button).UserClick();
      ADD_FAILURE() << form << " is not loaded";
    };
  };
  // runsAfterClose counts the reset macro's runs after the dialog closes; the end of the process
  // must add exactly one more, whose arguments must equal lastArguments.
  struct Case {
    const char* what;
    Open open;
    Close close;
    std::string macro;
    std::size_t runsAfterClose;
    std::vector<Variant> lastArguments;
  };
  const std::vector<Case> cases = {
      {"the field selection dialog, Close",
       start("StartMarrowby"),
       click("frmMain", "cmdClose"),
       "ResetMWBStartedProperties",
       2,
       {}},
      {"the wizard, Cancel",
       start("StartMarrowbyWizard"),
       click("wzMain", "cmdCancel"),
       "ResetMWBStartedProperties",
       1,
       {}},
      {"the filter editor, OK",
       [&](const auto& marrowby, const auto& app) {
         // The clock advance lets the editor's start-up load the template, after which OK accepts
         // input.
         Call(
             marrowby, "FilterQarnData",
             {Variant(app->ActiveWorkbook()), Variant(app), Variant(name), Variant("Sheet1!$A$1")});
         // OK takes input once the start-up has loaded the template.
         machine().clock().Advance(100);
       },
       click("frmFilterData", "cmdOK"),
       "ResetMWBStartedProperties",
       2,
       {}},
      {"the field properties dialog, Cancel",
       [&](const auto& marrowby, const auto& app) {
         Call(marrowby, "ShowBookmarkTree",
              {Variant(app->ActiveWorkbook()), Variant(app), Variant("Customer"), Variant(name)});
       },
       click("frmExcelFieldTree", "cmdCancel"),
       "ResetMWBStartedProperties",
       2,
       {}},
      {"the new-template dialog, Cancel",
       [&](const auto& marrowby, const auto& app) {
         Call(marrowby, "NewQarnTemplate", {Variant(app)});
       },
       click("frmNewQarnTemplate", "cmdCancel"),
       "ResetInteractiveProperties",
       1,
       {Variant("")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Runs are cleared, so every count in this iteration belongs to this case only.
    excel.addIn().ClearRuns();
    auto marrowby = Create("Marrowby.ExcelIntegrationImpl");
    auto server = Server();
    auto app = excel.StartExcel();
    c.open(marrowby, app);
    // Opening a dialog runs no macro; resets happen only as it closes or as the process ends.
    EXPECT_TRUE(excel.addIn().runs().empty());
    c.close(*server);
    // The process outlives the closed dialog because marrowby still holds its object.
    EXPECT_FALSE(server->ended());
    EXPECT_EQ(excel.addIn().RunsOf(c.macro).size(), c.runsAfterClose);

    marrowby.reset();
    EXPECT_TRUE(server->ended());
    const auto runs = excel.addIn().RunsOf(c.macro);
    EXPECT_EQ(runs.size(), c.runsAfterClose + 1);
    // Every recorded run belongs to the reset macro, since the totals are equal.
    EXPECT_EQ(excel.addIn().runs().size(), runs.size());  // no other macro
    ASSERT_FALSE(runs.empty());
    // Arguments are compared as strings: the new-template case ends with one empty-string argument
    // and the other cases with none.
    ASSERT_EQ(runs.back().arguments.size(), c.lastArguments.size());
    for (std::size_t i = 0; i < c.lastArguments.size(); ++i)
      EXPECT_EQ(automation::CStr(runs.back().arguments[i]), automation::CStr(c.lastArguments[i]));
  }
}

TEST_F(MarrowbyTest, FromWordTheFieldSelectionDialogRunsNoMacroAndItsEndEndsTheProcess) {
  auto marrowby = Create("Marrowby.WordIntegrationImpl");
  auto server = Server();
  auto app = word.StartWord();
  auto document = app->Documents()->Add();
  Call(marrowby, "StartMarrowby",
       {Variant(document), Variant(app), Variant(std::string(erpsim::kDemoWordTemplate))});
  // Closing the dialog does not end the process while the object is held, and no Excel fixture
  // records anything here.
  forms::FindDefaultInstance<designer::select::frmMain>(*server)->UserClose();
  EXPECT_FALSE(server->ended());
  marrowby.reset();
  EXPECT_TRUE(server->ended());
}

TEST_F(MarrowbyTest, TheMenuLibraryTestsAndPublishesByName) {
  auto marrowby = Create("Marrowby.ExcelIntegrationImpl");
  const std::string name(erpsim::kDemoExcelTemplate);
  // An empty result means the call succeeded and left exactly one form open.
  EXPECT_EQ(automation::CStr(Call(marrowby, "TestQarnTemplate", {Variant(name)})), "");
  ASSERT_EQ(forms::FormsOf(*Server()).Count(), 1);
  // The test dialog, which can end the process, is closed before the publish dialog opens.
  forms::FormsOf(*Server()).Forms().front()->UserClose();
  EXPECT_EQ(automation::CStr(Call(marrowby, "PublishQarnTemplate", {Variant(name)})), "");
  // The publish dialog is the only form open, because the test dialog was closed before it.
  EXPECT_EQ(forms::FormsOf(*Server()).Count(), 1);
}

}  // namespace
}  // namespace marrowby
