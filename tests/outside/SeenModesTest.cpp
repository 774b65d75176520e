// The bars follow the workbook the user works in, across the Excels the user sees: the generator
// hands its workbook over in its own Excel or in the designer's, two Excels take turns, and an
// Excel that holds a mode is hidden by a program and quits or closes its template (the Excel seen
// in front before it coming forward). After every step the system's bars and entries are exactly
// those the workbook the user works in brings: one set, never two, and none of another mode.
#include <gtest/gtest.h>

#include <vector>

#include "platform/automation/Variant.h"
#include "platform/excel/Application.h"
#include "platform/excel/Install.h"
#include "platform/excel/Workbook.h"
#include "tests/outside/ModeStories.h"

namespace outside::stories {
namespace {

using platform::automation::Variant;

// The ERP side has the generator make a workbook: the Excel it ran in is shown with it.
Step Generate(const char* what) {
  return {what,
          [](World& world) {
            const papermint::Ending ending = world.Generate();
            EXPECT_TRUE(ending.requestDone);
            EXPECT_EQ(ending.notDone, "");
            world.generators = excel::GlobalApplication(world.machine());
            world.made = world.generators->ActiveWorkbook().Shared();
            ASSERT_TRUE(world.generators->Visible());
          },
          kRuntime};
}

// The designer starts Excel (Book1) and opens the template for design there.
std::vector<Step> StartsDesigning() {
  return {
      {"the designer starts Excel",
       [](World& world) {
         world.users = excel::StartUsersExcel(world.machine());
         world.users->Workbooks()->Add();
       },
       kNoMode},
      {"the designer opens the template for design",
       [](World& world) {
         world.design = world.users->Workbooks()->Open(world.TemplatePath(), true);
       },
       kDesignTime},
  };
}

TEST(SeenModes, TheBarsFollowTheWorkbookTheUserWorksIn) {
  const auto designing = StartsDesigning();
  const auto others = OtherExcelsMadeWorkbook();
  const Step hideDesigners = Hides("a program hides the designer's Excel", &World::users, nullptr);
  const Step newExcel = NewExcel();
  const Story stories[] = {
      {"the generator in its own Excel; Book1, the made workbook, the template", false,
       Join({{Generate("the generator hands its workbook over in its own Excel")},
             designing,
             {Book1(kNoMode), BackTo("back to the generator's Excel", &World::generators, kRuntime),
              BackTo("back to the designer's Excel", &World::users, kNoMode),
              Activate("the template activated", &World::design, kDesignTime),
              BackTo("back to the generator's Excel", &World::generators, kRuntime)}})},
      {"the generator in its own Excel; the template, the made workbook, Book1", false,
       Join({{Generate("the generator hands its workbook over in its own Excel")},
             designing,
             {BackTo("back to the generator's Excel", &World::generators, kRuntime),
              BackTo("back to the designer's Excel", &World::users, kDesignTime),
              {"the made workbook closed in the generator's Excel",
               [](World& world) { world.made->Close(false); }, kDesignTime},
              Book1(kNoMode)}})},
      {"the generator in the designer's Excel; Book1, the made workbook, the template",
       true,
       {Generate("the generator hands its workbook over in the designer's Excel"), Book1(kNoMode),
        Activate("the made workbook activated", &World::made, kRuntime),
        Activate("the template activated", &World::design, kDesignTime)}},
      {"the generator in the designer's Excel; the template, the made workbook, Book1",
       true,
       {Generate("the generator hands its workbook over in the designer's Excel"),
        Activate("the template activated", &World::design, kDesignTime),
        Activate("the made workbook activated", &World::made, kRuntime), Book1(kNoMode)}},
      {"two Excels the user sees taking turns", true,
       Join({others,
             {BackTo("back to the designer's Excel", &World::users, kDesignTime),
              BackTo("back to the other Excel", &World::other, kRuntime), Book1(kNoMode),
              Activate("the template activated", &World::design, kDesignTime),
              Activate("the other Excel's Book1 activated", &World::otherBook1, kNoMode),
              Activate("its made workbook activated", &World::otherMade, kRuntime),
              BackTo("back to the designer's Excel", &World::users, kDesignTime),
              Quits("the other Excel quits", &World::other, kDesignTime)}})},
      {"the other Excel's made workbook closed, then that Excel quits", true,
       Join({others,
             {{"the made workbook closed", [](World& world) { world.otherMade->Close(false); },
               kNoMode},
              Quits("the other Excel quits: the designer's comes forward", &World::other,
                    kDesignTime),
              BackTo("back to the designer's Excel", &World::users, kDesignTime)}})},
      {"the Excel holding design time hidden, then it quits",
       true,
       {hideDesigners, Quits("it quits", &World::users, kNoMode), newExcel}},
      {"the Excel holding design time hidden, then its template closed",
       true,
       {hideDesigners,
        {"the template closed", [](World& world) { world.design->Close(false); }, kNoMode},
        newExcel}},
      {"the Excel holding design time quits with its events off",
       true,
       {{"its events turned off", [](World& world) { world.users->SetEnableEvents(false); },
         kDesignTime},
        Quits("it quits", &World::users, kNoMode),
        newExcel}},
      {"the Excel holding runtime mode quits while the add-in ignores events", true,
       Join(
           {others,
            {{"the add-in told to ignore events",
              [](World& world) { world.other->Run("SetIgnoreEvents", {Variant(true)}); }, kRuntime},
             Quits("it quits: the designer's Excel comes forward", &World::other, kDesignTime),
             BackTo("back to the designer's Excel", &World::users, kDesignTime)}})},
      {"the Excel holding runtime mode hidden, then it quits", true,
       Join({others,
             {Hides("a program hides that Excel: the designer's comes forward", &World::other,
                    kDesignTime),
              Quits("it quits", &World::other, kDesignTime),
              BackTo("back to the designer's Excel", &World::users, kDesignTime)}})},
  };
  for (const Story& story : stories) Tell(story);
}

}  // namespace
}  // namespace outside::stories
