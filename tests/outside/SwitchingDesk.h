// The programs' desktop on which the user switches the system's menus to another language and
// starts Excels: what each mode leaves on the bars in English and in Dutch, and the steps that
// switch and start.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/excel/Application.h"
#include "platform/excel/Install.h"
#include "platform/excel/Workbooks.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Machine.h"
#include "tests/outside/ModeStories.h"
#include "tests/outside/ProgramsDesktop.h"
#include "tests/support/ScriptedUser.h"

namespace outside::stories {

// What each mode leaves on the bars, in one language, and the File entry of Knobwork's dialog.
struct Language {
  const char* code;
  const char* noMode;
  const char* designTime;
  const char* runtime;
  const char* newWorkbookEntry;
};

inline constexpr Language kEnglish = {"20", kNoMode, kDesignTime, kRuntime, "New Qarn Workbook..."};
inline constexpr Language kDutch = {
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

// `glossend <code>`, ended with its success message.
inline SwitchStep Switches(const Language& to) {
  return {"the language switch",
          [code = to.code](SwitchingDesk& desk) {
            desk.user.WillAnswer(platform::forms::vbOK,
                                 "The menus and toolbars have been switched");
            EXPECT_EQ(desk.desktop.Glossend(code), 0) << desk.desktop.Boxes();
          },
          to.noMode};
}

// The user starts an Excel (Book1).
inline SwitchStep StartsExcel(const char* what, ExcelRef SwitchingDesk::*which,
                              const char* standing) {
  return {what,
          [which](SwitchingDesk& desk) {
            desk.*which = excel::StartUsersExcel(desk.machine());
            (desk.*which)->Workbooks()->Add();
          },
          standing};
}

}  // namespace outside::stories
