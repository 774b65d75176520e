// The add-in's save of a workbook to the ERP: the write-back disclaimer, the save on the demo ERP,
// the error list after it and Excel's state given back whatever happens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/RegistryValues.h"
#include "exchange/frmDisclaimer.h"
#include "exchange/frmErrors.h"
#include "platform/automation/AutomationError.h"
#include "platform/bridge/BridgeClasses.h"
#include "platform/system/Registry.h"
#include "tests/exchange/RetrieveFixture.h"
#include "tests/exchange/SentRecordLists.h"

namespace exchange {
namespace {

namespace automation = platform::automation;
namespace forms = platform::forms;
using platform::system::Hive;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Title of the message boxes the save shows itself; the cases where nothing is sent check it on
// both the information box and the critical box.
constexpr std::string_view kSaveCaption = "Kelvane - Saving to the ERP";
// Installation value that stands for consent for good: agreeing with the box leaves it in the
// registry, and a process that finds it shows no disclaimer.
constexpr std::string_view kConsentForGood = "3";

// What the user does with the disclaimer at one save; Nothing: no disclaimer may be shown.
enum class Answer { Nothing, Agree, AgreeForGood, Disagree, Close };

// The helpers drive the server object, the simulated ERP and the scripted user from
// RetrieveFixture. The registry lives on the machine and outlasts NewServerProcess, so a consent
// stored by one process is seen by the next.
class SaveQarnRelatedDataTest : public RetrieveFixture {
 protected:
  // The installation value: nullopt removes the product key, "" leaves the key without it.
  void Installation(const std::optional<std::string>& value) {
    auto& registry = machine().registry();
    // The key is deleted first so each case starts from the registry it names, whatever an earlier
    // case left there.
    registry.DeleteKey(Hive::CurrentUser, common::kProductKey);
    if (!value) return;
    registry.CreateKey(Hive::CurrentUser, common::kProductKey);
    // An empty string creates the key but writes no value, so InstallationValue then reports
    // "(none)".
    if (!value->empty())
      registry.SetValue(Hive::CurrentUser, common::kProductKey, common::kInstallationValue,
                        platform::system::RegistryValue::String(*value));
  }
  std::string InstallationValue() {
    // The three results "(no key)", "(none)" and the value itself let a case tell a missing key
    // from a missing value.
    if (!machine().registry().KeyExists(Hive::CurrentUser, common::kProductKey)) return "(no key)";
    const auto value = machine().registry().QueryValue(Hive::CurrentUser, common::kProductKey,
                                                       common::kInstallationValue);
    return value ? value->AsString() : "(none)";
  }

  // The demo workbook filled from the ERP, its first customer's name changed.
  WorkbookRef EditedWorkbook(const std::string& name) {
    // Retrieve fills the demo workbook from the ERP, and the name in B3 is then changed. ClearRuns
    // drops the macro runs of the retrieve, so MacroRuns afterwards lists only what the save ran.
    auto book = DemoWorkbook();
    Retrieve(book);
    Put(*book, "Customers", "B3", name);
    excelFixture.addIn().ClearRuns();
    return book;
  }
  std::string FirstCustomerName(platform::excel::Workbook& book) {
    // Reads the name from the ERP's database, keyed by the customer number in A3, so it shows what
    // the save wrote and not what the sheet holds.
    return StoredCustomerValue(erp.database(), Text(book, "Customers", "A3"), "NAME");
  }

  // The user's answer queued for the next disclaimer.
  void WillAnswer(Answer answer) {
    // Nothing registers no handler; the modal-form count in the test is what proves that no
    // disclaimer appeared.
    if (answer == Answer::Nothing) return;
    user.OnModal("frmDisclaimer", [answer](forms::Form& form) {
      auto& disclaimer = static_cast<frmDisclaimer&>(form);
      switch (answer) {
        case Answer::AgreeForGood:
          // Agree for good ticks the box and falls through to the Agree click, so the two answers
          // differ only in the box.
          disclaimer.chkDisplay.UserClick();
          [[fallthrough]];
        case Answer::Agree:
          disclaimer.cmdAgree.UserClick();
          break;
        case Answer::Disagree:
          disclaimer.cmdDisagree.UserClick();
          break;
        // Close, the only answer left here, dismisses the form from its frame without pressing
        // either button.
        default:
          disclaimer.UserClose();
      }
    });
  }
  void Save(const WorkbookRef& book, Answer answer = Answer::Agree) {
    WillAnswer(answer);
    Call("SaveQarnRelatedData", book);
  }
  std::size_t SaveCalls() {
    // Counts the SaveRecords calls in the ERP log. The tests take the difference before and after
    // a save to see whether that save sent anything.
    return erp.log()
        .CallsOf(platform::bridge::ProcedureClass::MappingManager, kSaveRecordsCall)
        .size();
  }
  // A server process of its own for what follows.
  void NewServerProcess() {
    // Releasing the object and asserting that no server is left makes sure the next object starts
    // a new process and not the old one.
    object.reset();
    ASSERT_EQ(Server(), nullptr);
    object = machine().classes().CreateObject(kExchangeProgId);
  }
  bool ProgressWindowLoaded() {
    // The window may not exist at all; a missing window and an unloaded one both count as not
    // loaded.
    auto window = forms::FindDefaultInstance<DocumentCreationPi>(*Server());
    return window && window->IsLoaded();
  }
  std::shared_ptr<frmErrors> ErrorList() { return forms::DefaultInstance<frmErrors>(*Server()); }
};

TEST_F(SaveQarnRelatedDataTest, OnlyAgreeLetsTheSaveRunAndOnlyItsConsentIsKept) {
  struct Case {
    std::string what;
    std::optional<std::string> installation;
    std::vector<Answer> saves;  // one server process, one save each
    std::vector<bool> sent;
    std::string installationAfter;
    bool askedInANewProcess;
  };
  const Case cases[] = {
      {"Agree without the box, then a second save",
       "",
       {Answer::Agree, Answer::Nothing},
       {true, true},
       "(none)",
       true},
      {"Agree with the box", "", {Answer::AgreeForGood, Answer::Nothing}, {true, true}, "3", false},
      {"Agree with the box and no product key",
       std::nullopt,
       {Answer::AgreeForGood, Answer::Nothing},
       {true, true},
       "(no key)",
       true},
      {"Disagree, asked again",
       "",
       {Answer::Disagree, Answer::Agree},
       {false, true},
       "(none)",
       true},
      {"closed by the frame, asked again",
       "",
       {Answer::Close, Answer::Disagree},
       {false, false},
       "(none)",
       true},
      {"consent for good", "3", {Answer::Nothing, Answer::Nothing}, {true, true}, "3", false},
      {"another installation value", "1", {Answer::Agree}, {true}, "1", true},
  };
  // A different name in each case means FirstCustomerName can only match a name that this case's
  // own save wrote.
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new process, so an answer kept from the previous case cannot change whether
    // the disclaimer is shown.
    NewServerProcess();
    Installation(c.installation);
    const std::string name = "Brightwater " + std::to_string(++number);
    auto book = EditedWorkbook(name);
    for (std::size_t i = 0; i < c.saves.size(); ++i) {
      SCOPED_TRACE(i);
      const std::size_t calls = SaveCalls();
      const std::size_t modals = user.ModalForms().size();
      // "Ready" is set before each save so that a refused save can be caught if it changed the
      // status bar.
      excel->SetStatusBar(Variant("Ready"));
      Save(book, c.saves[i]);
      EXPECT_EQ(user.ModalForms().size() - modals, c.saves[i] == Answer::Nothing ? 0u : 1u);
      EXPECT_EQ(SaveCalls() - calls, c.sent[i] ? 1u : 0u);
      // Expected answer: "agree" when the records went out, "" after closing from the frame, and
      // "disagree" otherwise.
      EXPECT_EQ(State().DisclaimerAnswer, c.sent[i]                     ? "agree"
                                          : c.saves[i] == Answer::Close ? ""
                                                                        : "disagree");
      // A save the user turned down must leave Excel as it was: no macros run, the status bar
      // unchanged and no progress window.
      if (!c.sent[i]) {
        EXPECT_THAT(MacroRuns(), IsEmpty()) << "Excel untouched";
        EXPECT_EQ(automation::CStr(excel->StatusBar()), "Ready");
        EXPECT_FALSE(ProgressWindowLoaded());
      }
      excelFixture.addIn().ClearRuns();
    }
    // Each case has one or two saves, so the first or the last being sent covers any sent save.
    // Example: Disagree then Agree gives {false, true}, so the name is expected in the ERP.
    EXPECT_EQ(FirstCustomerName(*book) == name, c.sent.front() || c.sent.back());
    EXPECT_EQ(InstallationValue(), c.installationAfter);

    // A fresh process asks again unless consent for good is in the registry. The answer Close
    // keeps this last save from sending anything.
    NewServerProcess();
    const std::size_t modals = user.ModalForms().size();
    Save(book, c.askedInANewProcess ? Answer::Close : Answer::Nothing);
    EXPECT_EQ(user.ModalForms().size() - modals, c.askedInANewProcess ? 1u : 0u);
  }
}

TEST_F(SaveQarnRelatedDataTest, TheDisclaimerOpensWhereItWasDesignedWithTheServerTexts) {
  Installation("");
  auto book = EditedWorkbook("Brightwater");
  user.OnModal("frmDisclaimer", [](forms::Form& form) {
    auto& disclaimer = static_cast<frmDisclaimer&>(form);
    EXPECT_EQ(disclaimer.Caption(), "Disclaimer");
    EXPECT_EQ(disclaimer.cmdAgree.Caption(), "&Agree");
    EXPECT_EQ(disclaimer.cmdDisagree.Caption(), "&Disagree");
    EXPECT_EQ(disclaimer.chkDisplay.Caption(), "Don't display this message again");
    EXPECT_THAT(disclaimer.lblDisclaimer.Caption(), ::testing::HasSubstr("writes data back"));
    EXPECT_THAT(disclaimer.lblAction.Caption(), ::testing::HasSubstr("systems administrator"));
    EXPECT_EQ(disclaimer.chkDisplay.Value(), forms::vbUnchecked);
    // The form's designed position, checked as it stands.
    EXPECT_EQ(disclaimer.Left(), 2760);
    EXPECT_EQ(disclaimer.Top(), 3750);
    EXPECT_TRUE(disclaimer.lblDisclaimer.Font().Bold);
    EXPECT_EQ(disclaimer.lblAction.BackColor(), forms::vbInactiveBorder);
    // Agreeing lets the save finish, and the line after the call checks that it wrote the name.
    disclaimer.cmdAgree.UserClick();
  });
  Call("SaveQarnRelatedData", book);
  EXPECT_EQ(FirstCustomerName(*book), "Brightwater");
}

// Under consent for good the form unloads itself during Load, before its texts are set, so the
// captions stay the designed ones and no answer is recorded.
TEST_F(SaveQarnRelatedDataTest, ADisclaimerLoadedUnderConsentForGoodClosesWithoutAnAnswer) {
  Installation(std::string(kConsentForGood));
  auto disclaimer = forms::New<frmDisclaimer>(*Server());
  disclaimer->Load();
  EXPECT_FALSE(disclaimer->IsLoaded());
  EXPECT_EQ(disclaimer->cmdAgree.Caption(), "&Agree") << "no texts set";
  EXPECT_EQ(State().DisclaimerAnswer, "");
}

TEST_F(SaveQarnRelatedDataTest, AnAcceptedSaveWritesTheErpAndGivesExcelBack) {
  Installation("");
  auto book = EditedWorkbook("Brightwater Ltd");
  // The active sheet, the active cell and an open error list are set up so the test can check that
  // the save restores the first two and closes the list.
  book->Worksheets()->Item("Summary")->Activate();
  excel->Range("C5")->Activate();
  ErrorList()->Show();  // left open by an earlier save

  Save(book);

  EXPECT_EQ(FirstCustomerName(*book), "Brightwater Ltd");
  EXPECT_EQ(State().SavedWorkbook, book);
  EXPECT_FALSE(ErrorList()->IsLoaded()) << "closed: the ERP refused nothing";
  EXPECT_FALSE(ProgressWindowLoaded());
  // Excel's interactive properties are switched off once and back on once, in that order.
  EXPECT_THAT(MacroRuns(), ElementsAre("AddInCode.SetInteractiveProperties F F F",
                                       "AddInCode.SetInteractiveProperties T T T"));
  EXPECT_EQ(excel->ActiveSheet()->Name(), "Summary");
  EXPECT_EQ(excel->ActiveCell()->Address(), "$C$5");
  EXPECT_FALSE(excel->StatusBar().AsBool());
  EXPECT_THAT(user.Boxes(), IsEmpty());
  EXPECT_EQ(State().ExcelApp, excel);
}

TEST_F(SaveQarnRelatedDataTest, RefusedRecordsLeaveTheErrorListShown) {
  Installation("");
  auto book = EditedWorkbook("Brightwater Ltd");
  // A customer number that is not a number makes the ERP refuse that record, so the error list
  // must stay shown.
  Put(*book, "Customers", "A3", "abc");

  Save(book);

  EXPECT_TRUE(ErrorList()->IsLoaded());
  EXPECT_TRUE(ErrorList()->Visible());
  EXPECT_EQ(State().SavedWorkbook, book);
  EXPECT_FALSE(ProgressWindowLoaded());
}

TEST_F(SaveQarnRelatedDataTest, ASaveThatSendsNothingStillGivesExcelBack) {
  struct Case {
    std::string what;
    std::function<WorkbookRef()> workbook;
    std::string box;
    long icon;
  };
  const Case cases[] = {
      {"no group writes back",
       [&] {
         auto book = Book({"Customers", "Summary"});
         Name(*book, "QarnGroup0", "Customers", "3:4");
         return book;
       },
       "nothing to save", forms::vbInformation},
      {"no workbook", [] { return WorkbookRef(); }, "Object variable", forms::vbCritical},
  };
  Installation(std::string(kConsentForGood));
  std::optional<bool> statusBarDuring;
  // The scripted macro records whether the status bar was displayed at the switch-off call (first
  // argument false), which shows the save turned it on while working.
  excelFixture.addIn().Script("SetInteractiveProperties", [&](platform::excel::Application& app,
                                                              std::vector<Variant>& arguments) {
    if (!arguments.at(0).AsBool()) statusBarDuring = app.DisplayStatusBar();
    return Variant();
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto book = c.workbook();
    // The user's workbook: the one saved, or another when there is none.
    auto shown = book ? book : Book({"Customers", "Summary"}, "");
    shown->Worksheets()->Item("Summary")->Activate();
    excel->Range("D7")->Activate();
    // The status bar starts hidden; it must be shown during the save and hidden again afterwards.
    excel->SetDisplayStatusBar(false);
    ErrorList()->Show();
    statusBarDuring.reset();
    // The box the save raises is answered with OK only if its prompt contains the case's text.
    user.WillAnswer(forms::vbOK, c.box);
    excelFixture.addIn().ClearRuns();

    Call("SaveQarnRelatedData", book);

    ASSERT_FALSE(user.Boxes().empty());
    EXPECT_EQ(user.Boxes().back().icon, c.icon);
    EXPECT_EQ(user.Boxes().back().title, kSaveCaption);
    EXPECT_EQ(statusBarDuring, true);
    EXPECT_FALSE(excel->DisplayStatusBar());
    EXPECT_FALSE(excel->StatusBar().AsBool());
    EXPECT_EQ(excel->ActiveSheet()->Name(), "Summary");
    EXPECT_EQ(excel->ActiveCell()->Address(), "$D$7");
    EXPECT_THAT(MacroRuns(), ElementsAre("AddInCode.SetInteractiveProperties F F F",
                                         "AddInCode.SetInteractiveProperties T T T"));
    EXPECT_FALSE(ProgressWindowLoaded());
    EXPECT_TRUE(ErrorList()->Visible()) << "the list untouched";
    EXPECT_TRUE(State().SavedWorkbook.IsNothing());
    EXPECT_EQ(SaveCalls(), 0u);
  }
}

TEST_F(SaveQarnRelatedDataTest, WithoutAnErpSessionItRaises513AndAsksNothing) {
  Installation("");
  auto book = EditedWorkbook("Brightwater");
  // With an empty ERP context, the save raises 513 before showing any disclaimer or running any
  // macro.
  erp.faults().contextEmpty = true;
  user.WillAnswer(forms::vbOK);
  try {
    Call("SaveQarnRelatedData", book);
    ADD_FAILURE() << "no error";
  } catch (const automation::AutomationError& error) {
    EXPECT_EQ(error.number(), 513);
  }
  EXPECT_THAT(user.ModalForms(), IsEmpty());
  EXPECT_THAT(MacroRuns(), IsEmpty());
  EXPECT_EQ(State().DisclaimerAnswer, "");
}

// The ERP failing the context read while the user saves: the check says why under the ERP's
// title, and the save raises 513 without asking or sending anything.
using CrowdedFolderErpSession = SaveQarnRelatedDataTest;

TEST_F(CrowdedFolderErpSession, AContextReadThatFailsIsToldBeforeTheSaveRaises513) {
  Installation("");
  auto book = EditedWorkbook("Brightwater");
  for (const auto& fault : {erpsim::Fault::Bridge("ReadContextString failed: database is locked"),
                            erpsim::Fault::Other(-2147023174, "The RPC server is unavailable.")}) {
    SCOPED_TRACE(fault.description);
    // Only the next TemplateManager call 124 fails, once for each fault in the loop.
    erp.faults().FailNext(platform::bridge::ProcedureClass::TemplateManager, 124, fault);
    user.WillAnswer(forms::vbOK, fault.description);
    const std::size_t boxes = user.Boxes().size();
    try {
      Call("SaveQarnRelatedData", book);
      ADD_FAILURE() << "no error";
    } catch (const automation::AutomationError& error) {
      EXPECT_EQ(error.number(), 513);
    }
    // Exactly one box per fault, with OK only, under the ERP's title, whose prompt is the fault's
    // own description.
    ASSERT_EQ(user.Boxes().size(), boxes + 1);
    EXPECT_EQ(user.Boxes().back().prompt, fault.description);
    EXPECT_EQ(user.Boxes().back().title, "ERP error");
    EXPECT_EQ(user.Boxes().back().buttonSet, forms::vbOKOnly);
  }
  EXPECT_THAT(user.ModalForms(), IsEmpty()) << "no disclaimer";
  EXPECT_EQ(SaveCalls(), 0u);
}

}  // namespace
}  // namespace exchange
