// The system's menus stay in the language they were switched to, whatever runs afterwards: every
// program's first text registers the library of the user's language again, yet each Excel the user
// starts, uses and starts anew shows one set of entries in the switched language. And a dialog
// cancelled in one Excel, while the user visited another that brought its mode, leaves no mode
// of the other Excel's over an ordinary workbook.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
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
#include "tests/outside/ProgramsDesktop.h"
#include "tests/support/RuntimeWorkbooks.h"
#include "tests/support/ScriptedUser.h"

namespace outside::stories {
namespace {

// What each mode leaves on the bars, in one language, and the File entry of Knobwork's dialog.
struct Language {
  const char* code;
  const char* noMode;
  const char* designTime;
  const char* runtime;
  const char* newWorkbookEntry;
};

constexpr Language kEnglish = {"20", kNoMode, kDesignTime, kRuntime, "New Qarn Workbook..."};
constexpr Language kDutch = {
    "30",
    "Qarn Nieuw | Cell: | File: Nieuw Qarn-sjabloon..., Nieuwe Qarn-werkmap... | Insert: | "
    "Tools: | Data:",
    "Qarn Nieuw, Qarn Ontwerp | Cell: Qarn-filter..., Eigenschappen Qarn-veld... | "
    "File: Nieuw Qarn-sjabloon..., Nieuwe Qarn-werkmap..., Eigenschappen Qarn-sjabloon... | "
    "Insert: Qarn-velden..., Wizard Qarn-velden... | Tools: Qarn | Data:",
    "Qarn Nieuw, Qarn Uitvoering | Cell: | File: Nieuw Qarn-sjabloon..., Nieuwe Qarn-werkmap... | "
    "Insert: | Tools: | Data: Opslaan in Qarn, Qarn-gegevens ophalen, Ophalen ongedaan maken, "
    "Rijen markeren voor verwijdering",
    "Nieuwe Qarn-werkmap..."};

// The programs' desktop with a user of the test's own and the Excels the story names.
struct SwitchingDesk {
  ProgramsDesktop desktop;
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(desktop.machine());
  ExcelRef first, second;

  platform::system::Machine& machine() { return desktop.machine(); }
  std::string Standing() { return World::Standing(machine()); }
  // How often the user's library has been registered, as every text loader does before its first
  // text: what used to point the class the captions came from back at the user's language.
  long UsersLibraryRegistered() {
    const auto& commands = machine().ShellCommands();
    return static_cast<long>(std::count_if(commands.begin(), commands.end(), [](const auto& c) {
      return c.find("reszdl20.dll") != std::string::npos;
    }));
  }
};
using SwitchStep = StepOn<SwitchingDesk>;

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

// The user starts an Excel (Book1).
SwitchStep StartsExcel(const char* what, ExcelRef SwitchingDesk::*which, const char* standing) {
  return {what,
          [which](SwitchingDesk& desk) {
            desk.*which = excel::StartUsersExcel(desk.machine());
            (desk.*which)->Workbooks()->Add();
          },
          standing};
}

std::vector<SwitchStep> SwitchAndWork(const Language& to) {
  return {
      {"the language switch",
       [code = to.code](SwitchingDesk& desk) {
         desk.user.WillAnswer(platform::forms::vbOK, "The menus and toolbars have been switched");
         EXPECT_EQ(desk.desktop.Glossend(code), 0) << desk.desktop.Boxes();
       },
       to.noMode},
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
