// The add-in's state in each Excel belongs to the add-in workbook open there: turned off and on
// again, the add-in has one session in the designer's Excel, whose closing, ignoring of events and
// handlers are the ones heeded. A mode Knobwork enters itself for a workbook it makes goes as the
// user moves to another Excel's workbook, and the Excel in front quitting or hidden hands the
// front to the Excel the user saw before it, which brings its active workbook's mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation/Variant.h"
#include "platform/excel/AddIns.h"
#include "platform/excel/Application.h"
#include "platform/excel/Install.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/forms/MsgBox.h"
#include "tests/outside/ModeStories.h"

namespace outside::stories {
namespace {

namespace forms = platform::forms;
using platform::automation::Variant;

// The add-in turned off and on again in the designer's Excel's add-in list, as often as given:
// then one session of the add-in stands there.
Step OffAndOn(int times) {
  return {"the add-in turned off and on again",
          [times](World& world) {
            const auto addIn = world.users->AddIns()->Item("QarnBaseAddin");
            for (int i = 0; i < times; ++i) {
              addIn->SetInstalled(false);
              addIn->SetInstalled(true);
            }
            EXPECT_EQ(world.excel.addIn().SessionsIn(*world.users), 1u);
          },
          kNoMode};
}
Step TurnedOff(const char* what) {
  return {what,
          [](World& world) {
            world.users->AddIns()->Item("QarnBaseAddin")->SetInstalled(false);
            EXPECT_EQ(world.excel.addIn().SessionsIn(*world.users), 0u);
          },
          kNoMode};
}
// The template the designer has open comes back to the front of the designer's Excel.
Step TemplateAgain() {
  return {"Book1, then the template activated",
          [](World& world) {
            world.users->Workbooks()->Item(1)->Activate();
            world.design->Activate();
          },
          kDesignTime};
}
Step IgnoreEvents(ExcelRef World::*app, const char* standing) {
  return {"the add-in told to ignore events",
          [app](World& world) { (world.*app)->Run("SetIgnoreEvents", {Variant(true)}); }, standing};
}
// What a new Excel reads from the bars the desktop keeps, in a later run on it.
Step LaterRun(const char* standing) {
  return {"a new Excel in a later run on the same desktop",
          [standing](World& world) {
            const auto later = world.word.test().Reopen();
            platform::excel::Install(*later);
            EXPECT_EQ(World::Standing(*later), standing);
          },
          standing};
}

TEST(AddInSessions, TheAddInsStateBelongsToTheAddInOpenInEachExcel) {
  const std::vector<Step> offAndOn{OffAndOn(1), TemplateAgain()};
  const Story stories[] = {
      {"turned off and on, then off again", true,
       Join({offAndOn, {TurnedOff("the add-in turned off again")}})},
      {"turned off and on, then the Excel quits with its events off", true,
       Join({offAndOn,
             {{"its events turned off", [](World& world) { world.users->SetEnableEvents(false); },
               kDesignTime},
              Quits("it quits", &World::users, kNoMode),
              LaterRun(kNoMode),
              NewExcel()}})},
      {"turned off and on, then events ignored and Book1 activated", true,
       Join({offAndOn, {IgnoreEvents(&World::users, kDesignTime), Book1(kDesignTime)}})},
      {"turned off and on three times",
       true,
       {OffAndOn(3), TemplateAgain(), Book1(kNoMode), TemplateAgain(),
        TurnedOff("the add-in turned off")}},
  };
  for (const Story& story : stories) Tell(story);
}

TEST(AddInSessions, AModeKnobworkEntersGoesLikeAnyOther) {
  Tell({"Knobwork's new workbook in the other Excel, then between the Excels", true,
        Join({{Book1(kNoMode),
               {"the user starts another Excel",
                [](World& world) {
                  world.other = platform::excel::StartUsersExcel(world.machine());
                  world.otherBook1 = world.other->Workbooks()->Add();
                },
                kNoMode},
               TemplatePublished(),
               KnobworksNewWorkbook("Knobwork's new workbook made in the other Excel", {},
                                    forms::vbNo),
               BackTo("back to the designer's Excel", &World::users, kNoMode),
               BackTo("back to the other Excel", &World::other, kRuntime),
               {"the made workbook closed", [](World& world) { world.otherMade->Close(false); },
                kNoMode}}}),
        2});
}

TEST(AddInSessions, TheExcelSeenBeforeComesForwardAsTheFrontOneGoes) {
  const auto others = OtherExcelsMadeWorkbook();
  const Story stories[] = {
      {"the front Excel quits", true,
       Join({others, {Quits("the other Excel quits", &World::other, kDesignTime)}})},
      {"the front Excel hidden", true,
       Join({others,
             {Hides("a program hides the other Excel", &World::other, kDesignTime),
              {"it is shown again", [](World& world) { world.other->SetVisible(true); },
               kRuntime}}})},
  };
  for (const Story& story : stories) Tell(story);
}

}  // namespace
}  // namespace outside::stories
