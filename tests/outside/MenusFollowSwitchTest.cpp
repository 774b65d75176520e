// The system's menus stay in the language they were switched to, whatever runs afterwards: every
// program's first text registers the library of the user's language again, yet each Excel the user
// starts, uses and starts anew shows one set of entries in the switched language. And a dialog
// cancelled in one Excel, while the user visited another that brought its mode, leaves no mode
// of the other Excel's over an ordinary workbook.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "addin/frmNewQarnSpreadsheet.h"
#include "platform/excel/Application.h"
#include "platform/excel/Install.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBars.h"
#include "platform/system/Machine.h"
#include "tests/outside/ModeStories.h"
#include "tests/outside/SwitchingDesk.h"
#include "tests/support/RuntimeWorkbooks.h"

namespace outside::stories {
namespace {

// The step's act, which must register the user's library again (a program's first text).
SwitchStep WithFirstText(const char* what, std::function<void(SwitchingDesk&)> act,
                         const char* standing) {
  return {what,
          [act](SwitchingDesk& desk) {
            const long before = desk.UsersLibraryRegistered();
            act(desk);
            EXPECT_GT(desk.UsersLibraryRegistered(), before) << "a program's first text came";
          },
          standing};
}

std::vector<SwitchStep> SwitchAndWork(const Language& to) {
  return {
      Switches(to),
      StartsExcel("the user starts Excel", &SwitchingDesk::first, to.noMode),
      WithFirstText(
          "there File > new workbook: Knobwork's dialog opened and closed",
          [entry = to.newWorkbookEntry](SwitchingDesk& desk) {
            desk.user.OnModal("frmNewQarnSpreadsheet", [](platform::forms::Form& form) {
              dynamic_cast<addin::frmNewQarnSpreadsheet&>(form).cmdCancel.UserClick();
            });
            desk.first->Run(
                desk.first->CommandBars()->Item("File")->Controls()->Item(entry)->OnAction());
          },
          to.noMode),
      WithFirstText(
          "a retrieve through the workbook server into a workbook made there",
          [](SwitchingDesk& desk) {
            const auto made = testing_support::WorkbookServerRoad::DemoWorkbookIn(*desk.first);
            desk.first->Workbooks()->Item(1)->Activate();
            made->Activate();
            desk.first->Run("AddInCode.RetrieveData");
          },
          to.runtime),
      {"Book1 activated there",
       [](SwitchingDesk& desk) { desk.first->Workbooks()->Item(1)->Activate(); }, to.noMode},
      StartsExcel("the user starts a second Excel", &SwitchingDesk::second, to.noMode),
      {"the base template opened for design there",
       [](SwitchingDesk& desk) {
         desk.second->Workbooks()->Open(
             desk.machine().UserTemplatesFolder() + "\\Qarn Related Excel Template - Base.xlt",
             true);
       },
       to.designTime},
      {"both quit",
       [](SwitchingDesk& desk) {
         desk.second->Quit();
         desk.first->Quit();
       },
       to.noMode},
      StartsExcel("a new Excel", &SwitchingDesk::first, to.noMode),
      {"it quits", [](SwitchingDesk& desk) { desk.first->Quit(); }, nullptr},
  };
}

TEST(MenusFollowSwitch, EveryExcelShowsTheEntriesInTheLanguageSwitchedTo) {
  SwitchingDesk desk;
  for (const Language& to : {kDutch, kEnglish}) {
    SCOPED_TRACE(to.code);
    for (const SwitchStep& step : SwitchAndWork(to)) Take(desk, step);
  }
  EXPECT_EQ(desk.user.Prompts().size(), 2u) << "no box but the switches' came";
  EXPECT_TRUE(desk.user.AllUsed());
}

// In the other Excel, Knobwork's new-workbook dialog: while it is open the user visits the
// designer's Excel (its template brings design time) and comes back, then presses Cancel. The
// other Excel's Book1 is in front again and brings no mode; the designer's template brings its
// own when the user goes back there.
TEST(MenusFollowSwitch, ACancelledDialogLeavesNoModeOfTheExcelVisitedMeanwhile) {
  const auto cancelled = [](const char* what, std::vector<Step> meanwhile) {
    return Step{what, [meanwhile](World& world) { NewWorkbookDialog(world, meanwhile, false); },
                kNoMode};
  };
  const Story stories[] = {
      {"the designer's Excel visited while the dialog is open",
       true,
       {Activate("the template activated", &World::design, kDesignTime), OtherExcelStarts(),
        TemplatePublished(),
        cancelled("the dialog cancelled in the other Excel",
                  {BackTo("meanwhile the user clicks into the designer's Excel", &World::users,
                          kDesignTime),
                   BackTo("and comes back to the other Excel", &World::other, kDesignTime)}),
        BackTo("back to the designer's Excel", &World::users, kDesignTime),
        BackTo("back to the other Excel", &World::other, kNoMode)},
       1},
      {"no other Excel visited",
       true,
       {Activate("the template activated", &World::design, kDesignTime), OtherExcelStarts(),
        TemplatePublished(), cancelled("the dialog cancelled in the other Excel", {}),
        BackTo("back to the designer's Excel", &World::users, kDesignTime)},
       1},
  };
  for (const Story& story : stories) Tell(story);
}

}  // namespace
}  // namespace outside::stories
