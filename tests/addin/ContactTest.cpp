// The Contact class as the add-in workbook reaches it: created through the class registry, its
// members called late bound by name or by dispatch id, the text members, the session check of the
// members that need the ERP, and the library's process.
#include "addin/Contact.h"

#include <gtest/gtest.h>

#include "platform/automation/AutomationError.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/forms/MsgBox.h"
#include "tests/addin/ContactFixture.h"
#include "tests/support/Errors.h"

namespace addin {
namespace {

namespace automation = platform::automation;
namespace excel = platform::excel;
using automation::AutomationError;
using testing_support::ErrorNumberOf;

// The exact text GetQuestionToRefresh writes into its by-reference argument. Its paragraphs are
// split by two carriage returns with no line feed, which the first test's message checks.
constexpr std::string_view kRetrieveQuestion =
    "The workbook has been made from the template. Do you want to retrieve the ERP data into it "
    "now?\r\rChoose No to retrieve the data later with the Retrieve button.";
// The prompt the session check shows when the ERP context cannot be read. The table test prepares
// an OK answer for it, and the 513 test compares the shown box's prompt to it word for word.
constexpr std::string_view kNoContextText =
    "There is no connection to the ERP: the ERP context could not be read. Start the ERP client "
    "and log on, then try again.";

using KnobworkContactTest = ContactFixture;

// Creates a Contact through the registry, reads its type name, asks for the question late bound,
// and then creates the class again by its class id.
TEST_F(KnobworkContactTest, TheAddInCreatesTheClassAndGetsTheRetrieveQuestion) {
  const auto contact = NewContact();
  EXPECT_EQ(contact->TypeName(), "Contact");
  // One empty string gives the member a by-reference slot to write into. After the call, args[0]
  // holds the question while the return value stays Empty.
  std::vector<Variant> args{Variant("")};
  EXPECT_TRUE(Call(contact, "GetQuestionToRefresh", args).IsEmpty());
  EXPECT_EQ(args[0].AsString(), kRetrieveQuestion) << "filled by reference, no line feeds";
  // The class id must also resolve to the class, so the registry knows Contact by more than one
  // key.
  EXPECT_NO_THROW(machine().classes().CreateObject(kContactClassId)) << "by class id too";
}

// How a member of the table is called.
enum class Shape { Excel, TestControls, PopupMenu, Disable, Text, DeleteToggle, Labels, Question };

// What a call shows of the member reached: ExcelApp set from myExcel, 513 from the session check
// (the ERP has no context in this test), or neither. The members that set a template's test
// controls also set ExcelApp, and ask the ERP for the usage of a workbook that lacks it, which
// they cannot without a user session. The members that go back to a test workbook's template do
// nothing: the workbook is no test workbook.
enum class Reached { SetsExcelApp, AsksTheErp, Raises513, Returns };

// Describes one row of the member table. It gives the name used late bound, the dispatch id the
// same member answers to, the arguments it is given, and the outcome expected with no ERP context.
struct MemberCase {
  std::string_view name;
  // The ids run one by one from 0x60030000 in table order, ending at 0x60030017. The first id past
  // the end is used below to expect error 438.
  long dispatchId;
  Shape shape;
  Reached reached;
};

// Holds 24 rows. Five raise 513 and two ask for the ERP session, and the box count at the end of
// the table test is built from these two numbers.
const MemberCase kMembers[] = {
    {"NewQarnEntry", 0x60030000, Shape::Excel, Reached::SetsExcelApp},
    {"RemoveNewQarnEntry", 0x60030001, Shape::Excel, Reached::SetsExcelApp},
    {"QarnStandalone", 0x60030002, Shape::Excel, Reached::AsksTheErp},
    {"RemoveQarnStandalone", 0x60030003, Shape::Excel, Reached::SetsExcelApp},
    {"HandleTestControls", 0x60030004, Shape::TestControls, Reached::AsksTheErp},
    {"SetPopupMenuControls", 0x60030005, Shape::PopupMenu, Reached::SetsExcelApp},
    {"QarnStandaloneRuntime", 0x60030006, Shape::Excel, Reached::SetsExcelApp},
    {"RemoveQarnStandaloneRuntime", 0x60030007, Shape::Excel, Reached::SetsExcelApp},
    {"GoToTemplate", 0x60030008, Shape::Excel, Reached::Returns},
    {"CopyColumnWidthsToTemplate", 0x60030009, Shape::Excel, Reached::Returns},
    {"DisableQarnStandaloneRuntime", 0x6003000A, Shape::Disable, Reached::SetsExcelApp},
    {"GetStringForExcel", 0x6003000B, Shape::Text, Reached::Returns},
    {"NewSpreadsheetSelection", 0x6003000C, Shape::Excel, Reached::Raises513},
    {"TestQarnTemplateInQarn", 0x6003000D, Shape::Excel, Reached::Raises513},
    {"TestQarnTemplateInExcel", 0x6003000E, Shape::Excel, Reached::Raises513},
    {"PublishQarnTemplate", 0x6003000F, Shape::Excel, Reached::Raises513},
    {"SetDeleteToggleButton", 0x60030010, Shape::DeleteToggle, Reached::SetsExcelApp},
    {"ToggleDeleteRecords", 0x60030011, Shape::Excel, Reached::Raises513},
    {"GetLabelsForSelectCell", 0x60030012, Shape::Labels, Reached::Returns},
    {"GetQuestionToRefresh", 0x60030013, Shape::Question, Reached::Returns},
    {"QarnFieldFetching", 0x60030014, Shape::Excel, Reached::Returns},
    {"RemoveQarnFieldFetching", 0x60030015, Shape::Excel, Reached::Returns},
    {"QarnFieldFetchingRuntime", 0x60030016, Shape::Excel, Reached::Returns},
    {"RemoveQarnFieldFetchingRuntime", 0x60030017, Shape::Excel, Reached::Returns},
};

TEST_F(KnobworkContactTest, EveryMemberIsReachedByNameAndByDispatchId) {
  // With an empty context the session check fails. The members that need the ERP therefore raise
  // 513 instead of running.
  erp.faults().contextEmpty = true;
  const auto contact = NewContact();
  const auto excel = excelFixture.CreateExcel();
  const auto workbook = excel->Workbooks()->Add();
  const automation::ObjectRef cell = excel->Range("B2");
  // Builds a new argument vector for each call. Members of the Question and Labels shapes write
  // back through their arguments, so no call sees text an earlier call left.
  const auto arguments = [&](Shape shape) -> std::vector<Variant> {
    const Variant app = Object(excel);
    switch (shape) {
      case Shape::Excel:
        return {app};
      case Shape::TestControls:
        return {app, Object(workbook), Variant(true)};
      case Shape::PopupMenu:
        return {app, Object(cell)};
      case Shape::Disable:
        return {app, Variant(true), Variant(false)};
      case Shape::Text:
        return {Variant("one cell")};
      case Shape::DeleteToggle:
        return {app, Variant("Sheet1"), Object(cell)};
      case Shape::Labels:
        return {Variant(""), Variant(""), Variant("")};
      case Shape::Question:
        return {Variant("")};
    }
    // Reached only for a Shape value the switch does not name. The member then gets no arguments.
    return {};
  };
  for (const MemberCase& member : kMembers) {
    // Calls each member twice, first by dispatch id and then by name, so both routes must reach
    // the same code.
    for (const bool byId : {true, false}) {
      SCOPED_TRACE(std::string(member.name) + (byId ? " by id" : " by name"));
      // Clears ExcelApp before each call so the check below sees only what this call set.
      State().ExcelApp = nullptr;
      // The session check shows one box for each refused call, and this prepares the user's OK for
      // it.
      if (member.reached == Reached::Raises513)
        user.WillAnswer(platform::forms::vbOK, std::string(kNoContextText));
      // The test-control members ask the ERP for a workbook's usage. With no user session they
      // show this message and raise nothing.
      if (member.reached == Reached::AsksTheErp)
        user.WillAnswer(platform::forms::vbOK, "The ERP user session is not open.");
      std::vector<Variant> args = arguments(member.shape);
      const long error = ErrorNumberOf([&] {
        if (byId)
          contact->InvokeId(member.dispatchId, args);
        else
          Call(contact, member.name, args);
      });
      // Only Raises513 rows expect an error. AsksTheErp rows show a box but end without raising.
      EXPECT_EQ(error, member.reached == Reached::Raises513 ? 513 : 0);
      // ExcelApp must equal the Excel only for rows that set it. A Raises513 member leaves it null
      // because its check comes before the assignment, as the 513 test shows.
      EXPECT_EQ(State().ExcelApp == excel,
                member.reached == Reached::SetsExcelApp || member.reached == Reached::AsksTheErp);
    }
  }
  // 2 * (5 + 2) = 14 boxes. Each of the five Raises513 rows and the two AsksTheErp rows shows one
  // box, once by id and once by name.
  EXPECT_EQ(user.Boxes().size(), 2 * (5u + 2u)) << "one session message per refused call";

  std::vector<Variant> none;
  // 0x60030018 is one past the last member's id. Calling it gives 438, the error for a member the
  // object does not have.
  EXPECT_EQ(ErrorNumberOf([&] { contact->InvokeId(0x60030018, none); }), 438);
  // HandleTestControls takes three arguments, so calling it with only the Excel gives 449, the
  // error for a missing required argument.
  EXPECT_EQ(ErrorNumberOf([&] { Call(contact, "HandleTestControls", {Object(excel)}); }), 449);
}

// Checks that GetStringForExcel matches its key exactly. A different case, a trailing space or an
// empty key all give an empty string rather than an error.
TEST_F(KnobworkContactTest, TheTextMembersAnswerInTheUsersLanguage) {
  const auto contact = NewContact();
  const struct {
    std::string_view key;
    std::string_view text;
  } cases[] = {
      {"one cell", "Select one cell only."},
      {"no cell name", "The selected cell has no name: it holds no ERP field."},
      {"One cell", ""},
      {"one cell ", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + std::string(c.key) + "\"");
    EXPECT_EQ(Call(contact, "GetStringForExcel", {Variant(c.key)}).AsString(), c.text);
  }

  // Fills each slot with text first, so the asserts prove the member overwrites all three by
  // reference.
  std::vector<Variant> labels{Variant("form"), Variant("ok"), Variant("cancel")};
  EXPECT_TRUE(Call(contact, "GetLabelsForSelectCell", labels).IsEmpty());
  EXPECT_EQ(labels[0].AsString(), "Select a cell");
  EXPECT_EQ(labels[1].AsString(), "OK");
  EXPECT_EQ(labels[2].AsString(), "Cancel");
}

// The session check runs before ExcelApp is assigned. A refused call therefore leaves the previous
// Excel in place and shows one OK-only box.
TEST_F(KnobworkContactTest, AMemberThatNeedsTheErpRaises513AndLeavesExcelAppWithoutAContext) {
  const auto contact = NewContact();
  const auto before = excelFixture.CreateExcel();
  const auto other = excelFixture.CreateExcel();
  // Presets ExcelApp to a different Excel, so the test can tell "left alone" from "cleared".
  State().ExcelApp = before;
  erp.faults().contextEmpty = true;

  user.WillAnswer(platform::forms::vbOK);
  // The call goes through the typed Contact, not late bound, and the refusal still comes out as
  // error 513.
  EXPECT_EQ(ErrorNumberOf([&] { Typed(contact).TestQarnTemplateInQarn(other); }), 513);
  EXPECT_EQ(State().ExcelApp, before);
  // The assert stops the test unless exactly one box was shown, so Boxes()[0] is only read when it
  // exists.
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.Boxes()[0].prompt, kNoContextText);
  EXPECT_EQ(user.Boxes()[0].title, "ERP error");
  EXPECT_EQ(user.Boxes()[0].buttonSet, platform::forms::vbOKOnly);

  // With the context readable, the same call passes the check and then sets ExcelApp to the Excel
  // it was given.
  erp.faults().contextEmpty = false;
  EXPECT_NO_THROW(Typed(contact).TestQarnTemplateInQarn(other));
  EXPECT_EQ(State().ExcelApp, other) << "set after the check";
}

// Each non-Excel argument (an empty object reference, a string, another Contact) clears ExcelApp,
// and the call raises nothing.
TEST_F(KnobworkContactTest, AnythingButAnExcelLeavesExcelAppNothingAndRaisesNothing) {
  const auto contact = NewContact();
  for (const Variant& notExcel :
       {Variant(automation::ObjectRef()), Variant("Excel"), Object(NewContact())}) {
    // Sets a live Excel each round so that IsNothing afterwards shows the member cleared it.
    State().ExcelApp = excelFixture.CreateExcel();
    EXPECT_NO_THROW(Call(contact, "QarnStandalone", {notExcel}));
    EXPECT_TRUE(State().ExcelApp.IsNothing());
  }
}

TEST_F(KnobworkContactTest, TheLibrarysInstancesShareItsStateUntilTheLastExcelQuits) {
  const auto first = excelFixture.CreateExcel();
  const auto second = excelFixture.CreateExcel();
  auto contact = NewContact();
  // Builds a second Contact by hand on the registry Contact's process reference. Both now hold the
  // same process.
  auto own = std::make_shared<Contact>(Typed(contact).processRef());
  own->NewQarnEntry(first);
  auto& process = Knobwork();
  EXPECT_EQ(process.app().path, machine().ProgramFolder());
  // A Contact made later through the registry gets the very same process object, so they all share
  // its state.
  EXPECT_EQ(Typed(NewContact()).processRef().get(), &process);
  EXPECT_EQ(State().ExcelApp, first);

  // The process ends only when the last Excel quits, not when the first one does.
  first->Quit();
  EXPECT_FALSE(process.ended()) << "another Excel still has the library loaded";
  second->Quit();
  EXPECT_TRUE(process.ended());

  const auto third = excelFixture.CreateExcel();
  // Once the process has ended, a new Contact gets a new process whose state starts empty.
  EXPECT_NE(Typed(NewContact()).processRef().get(), &process);
  EXPECT_TRUE(State().ExcelApp.IsNothing()) << "the library starts afresh";

  // The library can unload only after the Contacts holding the ended process are released, not as
  // soon as the process ends.
  EXPECT_FALSE(knobwork::CanUnloadNow(machine()));
  contact = nullptr;
  own = nullptr;
  EXPECT_TRUE(knobwork::CanUnloadNow(machine()));
}

// Code running in an Excel names it as the host of the Contacts it makes: each Excel has a copy
// of the library of its own, whose state no other copy shares, and which goes as that Excel quits.
TEST_F(KnobworkContactTest, EachExcelHasACopyOfItsOwnThatGoesAsItQuits) {
  const auto first = excelFixture.CreateExcel();
  const auto second = excelFixture.CreateExcel();
  // Creates a Contact by its prog id with the given Excel as host. A null host gives the copy that
  // belongs to no Excel.
  const auto madeIn = [&](const std::shared_ptr<platform::excel::Application>& host) {
    return std::dynamic_pointer_cast<Contact>(
        machine().classes().CreateObject(kContactProgId, host));
  };
  const auto inFirst = madeIn(first), inSecond = madeIn(second), inNone = madeIn(nullptr);
  // Two Contacts made in the same Excel share one process, while those of different hosts do not.
  EXPECT_EQ(madeIn(first)->processRef(), inFirst->processRef()) << "one copy in each Excel";
  EXPECT_NE(inFirst->processRef(), inSecond->processRef());
  EXPECT_NE(inFirst->processRef(), inNone->processRef());
  EXPECT_EQ(inNone->processRef().get(), &Knobwork()) << "the copy of the Contacts of no Excel";
  // Each call sets ExcelApp in its own copy's state only. The hostless copy that State() reads
  // keeps nothing.
  inFirst->RemoveQarnStandalone(first);
  inSecond->RemoveQarnStandalone(second);
  EXPECT_EQ(inFirst->process().State<KnobworkState>().ExcelApp, first);
  EXPECT_EQ(inSecond->process().State<KnobworkState>().ExcelApp, second);
  EXPECT_TRUE(State().ExcelApp.IsNothing());

  first->Quit();
  EXPECT_TRUE(inFirst->process().ended());
  EXPECT_FALSE(inSecond->process().ended());
  // The hostless copy lives on while any Excel still runs and ends with the last one.
  EXPECT_FALSE(inNone->process().ended()) << "an Excel still runs";
  second->Quit();
  EXPECT_TRUE(inSecond->process().ended());
  EXPECT_TRUE(inNone->process().ended());
}

}  // namespace
}  // namespace addin
