// Each Excel has a Knobwork of its own, and the add-in calls it only where a mode stands. Two
// Excels the user sees: what Knobwork does for one (a new workbook from its dialog, the delete
// toggle after a selection) stays in that one while the user visits the other meanwhile. The
// language switch's own Excel brings no mode and calls no Knobwork, so a new Excel afterwards has
// one set of File entries in the language switched to; the programs' own Excels start no
// Knobwork where none ran.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "addin/Contact.h"
#include "addin/KnobworkState.h"
#include "apps/knobwork/Knobwork.h"
#include "apps/toolhaven/Toolhaven.h"
#include "outside/AddInCode.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/excel/Range.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/forms/MsgBox.h"
#include "tests/outside/ModeStories.h"
#include "tests/outside/ProgramsDesktop.h"

namespace outside::stories {
namespace {

namespace automation = platform::automation;
namespace forms = platform::forms;
using automation::Variant;

// What stands after the language switch to the second language, in a new Excel.
constexpr const char* kNoModeSwitched =
    "Qarn Nieuw | Cell: | File: Nieuw Qarn-sjabloon..., Nieuwe Qarn-werkmap... | Insert: | "
    "Tools: | Data:";

// The state of the Knobwork loaded into that Excel; null when none runs there.
const addin::KnobworkState* KnobworkIn(World& world, const ExcelRef& excel) {
  const auto process = knobwork::RunningKnobwork(world.machine(), excel);
  return process ? &process->State<addin::KnobworkState>() : nullptr;
}

std::vector<std::string> WorkbookNames(excel::Application& app) {
  std::vector<std::string> names;
  for (const auto& book : app.Workbooks()->Items()) names.push_back(book->Name());
  return names;
}

// The designer's Excel in front of the user, the workbook active there bringing its mode.
struct DesignersWorkbook {
  const char* name;
  Step step;
  const char* standing;  // its mode
};

DesignersWorkbook DesignersBook1() {
  return {"Book1", Book1(kNoMode), kNoMode};
}
DesignersWorkbook DesignersTemplate() {
  return {"the template", Activate("the template activated", &World::design, kDesignTime),
          kDesignTime};
}
DesignersWorkbook DesignersMadeWorkbook() {
  return {"a workbook made from a template",
          {"a workbook made from a template activated in the designer's Excel",
           [](World& world) {
             world.usersMade = testing_support::RuntimeWorkbook(
                 *world.users, {.templateName = kWorkbookTemplate});
             world.users->Workbooks()->Item(1)->Activate();
             world.usersMade->Activate();
           },
           kRuntime},
          kRuntime};
}

// In the other Excel, Knobwork's new workbook: while its dialog is open the user goes back to the
// designer's Excel (its workbook's mode coming) and returns, where the add-in ignores the events;
// OK makes the workbook in the other Excel, which asks the retrieve question there (Yes) and
// retrieves there. The designer's Excel and its Knobwork keep what they had.
std::vector<Step> NewWorkbookWhileTheUserVisits(const DesignersWorkbook& designers) {
  auto retrievedIn = std::make_shared<std::vector<const excel::Application*>>();
  auto designersBooks = std::make_shared<std::vector<std::string>>();
  return {
      {"the add-in's retrieve noted where it runs",
       [retrievedIn, designersBooks](World& world) {
         world.excel.addIn().Script("RetrieveData",
                                    [retrievedIn](excel::Application& app, std::vector<Variant>&) {
                                      retrievedIn->push_back(&app);
                                      return Variant();
                                    });
         *designersBooks = WorkbookNames(*world.users);
       },
       nullptr},
      TemplatePublished(),
      KnobworksNewWorkbook(
          "Knobwork's new workbook in the other Excel, the designer's visited meanwhile",
          {BackTo("meanwhile the user clicks into the designer's Excel", &World::users,
                  designers.standing),
           BackTo("and comes back to the other Excel", &World::other, designers.standing)},
          forms::vbYes),
      {"the workbook made, the retrieve asked and run in the other Excel",
       [retrievedIn, designersBooks](World& world) {
         EXPECT_EQ(world.otherMade->Name(), "Customer Overview1");
         EXPECT_EQ(WorkbookNames(*world.users), *designersBooks);
         EXPECT_EQ(*retrievedIn, (std::vector<const excel::Application*>{world.other.get()}));
         const auto* others = KnobworkIn(world, world.other);
         const auto* designers = KnobworkIn(world, world.users);
         ASSERT_TRUE(others && designers) << "a Knobwork in each Excel";
         EXPECT_EQ(others->ExcelApp, world.other);
         EXPECT_EQ(designers->ExcelApp, world.users);
       },
       kRuntime},
      BackTo("back to the designer's Excel", &World::users, designers.standing),
      BackTo("back to the other Excel", &World::other, kRuntime),
  };
}

TEST(KnobworkPerExcel, KnobworksNewWorkbookIsMadeInTheExcelItWasAskedIn) {
  for (const DesignersWorkbook& designers :
       {DesignersBook1(), DesignersTemplate(), DesignersMadeWorkbook()}) {
    Tell({designers.name, true,
          Join({{designers.step, OtherExcelStarts()}, NewWorkbookWhileTheUserVisits(designers)}),
          2});
  }
}

// The runtime bar's delete toggle: "enabled down" and so on.
std::string Toggle(World& world) {
  const auto toggle = office::AsButton(
      world.users->CommandBars()->Item(kRuntimeBar)->Controls()->Item("Mark Rows for Deletion"));
  return std::string(toggle->Enabled() ? "enabled " : "disabled ") +
         (toggle->State() == office::msoButtonDown ? "down" : "up");
}

// Rows selected in the other Excel's workbook start its Knobwork's timer; the user going back to
// the designer's Book1 before the timer fires calls the designer's Knobwork, which the timer does
// not read:
// the toggle follows the rows selected in the other Excel, and the designer's Knobwork has no
// toggle to follow.
TEST(KnobworkPerExcel, TheDeleteToggleFollowsTheSelectionOfItsOwnExcel) {
  Tell({"a marked row selected in the other Excel, then the designer's Book1",
        true,
        {Book1(kNoMode),
         OtherExcelStarts(),
         {"a workbook made from a template activated there: records in rows 5 to 7, row 6 marked",
          [](World& world) {
            world.otherMade = testing_support::RuntimeWorkbook(
                *world.other, {.templateName = kWorkbookTemplate, .blocks = {{"Sheet1", 5, 3}}});
            world.otherMade->Names()->Add(
                "QarnDestroy0", Variant(world.otherMade->Worksheets()->Item(1)->Range("6:6")));
            world.otherBook1->Activate();
            world.otherMade->Activate();
            world.machine().clock().Advance(200);
          },
          kRuntime},
         {"row 6 selected there",
          [](World& world) {
            world.otherMade->Worksheets()->Item(1)->Range("6:6")->Select();
            world.machine().clock().Advance(100);
          },
          kRuntime},
         BackTo("the user clicks into the designer's Excel, Book1 active there", &World::users,
                kNoMode),
         {"the timer fires",
          [](World& world) {
            world.machine().clock().Advance(100);
            EXPECT_EQ(Toggle(world), "enabled down") << "row 6 of the other Excel is marked";
            const auto* others = KnobworkIn(world, world.other);
            const auto* designers = KnobworkIn(world, world.users);
            ASSERT_TRUE(others && designers) << "a Knobwork in each Excel";
            EXPECT_EQ(others->ExcelApp, world.other);
            EXPECT_EQ(others->DeleteToggleSheetName, "Sheet1");
            EXPECT_EQ(designers->ExcelApp, world.users);
            EXPECT_EQ(designers->DeleteToggleSheetName, "");
            EXPECT_TRUE(designers->DeleteToggleTarget.IsNothing());
          },
          kNoMode},
         BackTo("back to the other Excel", &World::other, kRuntime)}});
}

// Counts the Contacts made from now on, each made as Knobwork's library makes it.
std::shared_ptr<int> CountContacts(platform::system::Machine& machine) {
  auto count = std::make_shared<int>(0);
  machine.classes().AddHostedFactory(
      std::string(addin::kContactProgId),
      [&machine, count](const automation::ClassRegistration&, const automation::ObjectRef& host) {
        ++*count;
        return automation::ObjectRef(std::make_shared<addin::Contact>(knobwork::KnobworkProcess(
            machine, std::dynamic_pointer_cast<excel::Application>(host))));
      });
  return count;
}

// The switch runs with an Excel of its own, shown minimized, whose add-in puts the File entries in
// place as it opens, and which the quit workbook ends. After each switch a new Excel's File menu
// holds one set of the add-in's entries, in the language switched to, and no Knobwork runs.
TEST(KnobworkPerExcel, AfterALanguageSwitchANewExcelHasOneSetOfFileEntriesInItsLanguage) {
  ProgramsDesktop desktop;
  EXPECT_EQ(World::Standing(desktop.machine()), kNoMode) << "the installation's first Excel";
  const struct {
    const char* code;
    const char* standing;
  } switches[] = {{"30", kNoModeSwitched}, {"20", kNoMode}};
  for (const auto& to : switches) {
    SCOPED_TRACE(to.code);
    EXPECT_EQ(desktop.Glossend(to.code), 0) << desktop.Boxes();
    EXPECT_EQ(desktop.machine().RunningProcess(knobwork::kExeName), nullptr);
    EXPECT_EQ(World::Standing(desktop.machine()), to.standing);
  }
}

// The add-in's Auto_Open makes no Contact here: the switch's Excel and the validator's hidden one
// call no Knobwork, since no mode stands there.
TEST(KnobworkPerExcel, TheProgramsOwnExcelsStartNoKnobworkWhereNoneRan) {
  {
    SCOPED_TRACE("the language switch");
    ProgramsDesktop desktop;
    desktop.addIn().Script(kAutoOpen, nullptr);
    const auto contacts = CountContacts(desktop.machine());
    EXPECT_EQ(desktop.Glossend("30"), 0) << desktop.Boxes();
    EXPECT_EQ(*contacts, 0);
  }
  {
    SCOPED_TRACE("the validator");
    Desk desk(false);
    desk.excel.addIn().Script(kAutoOpen, nullptr);
    desk.SaveTemplate("C:\\T\\Other.xlt", true, {"CustomerName"});
    desk.SetFieldList("Other.xlt", 2, {{1, 1, "CustomerName"}});
    const auto contacts = CountContacts(desk.machine());
    std::ostringstream err;
    EXPECT_EQ(toolhaven::Program(desk.machine(), "ValidateExcelTemplate@C:\\T@Other.xlt@1@0@", err),
              0)
        << err.str();
    EXPECT_EQ(*contacts, 0);
  }
}

}  // namespace
}  // namespace outside::stories
