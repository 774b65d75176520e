// The bars follow the workbook the user works in, across the Excels the user sees: the generator
// hands its workbook over in its own Excel or in the designer's, two Excels take turns, and an
// Excel that holds a mode is hidden by a program and quits or closes its template. After every step
// the system's bars and entries are exactly those the workbook the user works in brings: one set,
// never two, and none of another mode.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "addin/Captions.h"
#include "platform/automation/Variant.h"
#include "platform/excel/Application.h"
#include "platform/excel/ExcelService.h"
#include "platform/excel/Install.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBars.h"
#include "tests/outside/DesignersDesk.h"
#include "tests/support/RuntimeWorkbooks.h"

namespace outside {
namespace {

namespace excel = platform::excel;
namespace office = platform::office;
using platform::automation::Variant;
using ExcelRef = std::shared_ptr<excel::Application>;
using WorkbookRef = std::shared_ptr<excel::Workbook>;

// What each mode leaves on the bars: the system's bars shown, then the system's entries of the
// "Cell" menu and of the File, Insert, Tools and Data menus. The File menu always has the
// new-template and new-workbook entries the add-in put in as Excel started.
constexpr const char* kNoMode =
    "Qarn New | Cell: | File: New Qarn Template..., New Qarn Workbook... | Insert: | Tools: | "
    "Data:";
constexpr const char* kDesignTime =
    "Qarn New, Qarn Design | Cell: Qarn Filter..., Qarn Field Properties... | "
    "File: New Qarn Template..., New Qarn Workbook..., Qarn Template Properties... | "
    "Insert: Qarn Fields..., Qarn Fields Wizard... | Tools: Qarn | Data:";
constexpr const char* kRuntime =
    "Qarn New, Qarn Runtime | Cell: | File: New Qarn Template..., New Qarn Workbook... | Insert: | "
    "Tools: | Data: Save to Qarn, Retrieve Qarn Data, Undo Retrieve, Mark Rows for Deletion";

// The designer's desk with the Excels and workbooks a story names.
struct World : Desk {
  explicit World(bool designing) : Desk(designing) {}

  ExcelRef generators;  // the Excel the generator handed its workbook over in
  WorkbookRef made;     // that workbook
  ExcelRef other;       // another Excel the user starts
  WorkbookRef otherBook1, otherMade;

  // What stands on the bars every Excel shares (read through a hidden Excel of its own when none
  // runs).
  std::string Standing() {
    const auto running = machine().Service<excel::ExcelService>().Running();
    if (!running.empty()) return Standing(*running.front());
    const auto probe = excel::Application::Start(machine());
    const std::string standing = Standing(*probe);
    probe->Quit();
    return standing;
  }

 private:
  static std::string Standing(excel::Application& app) {
    const auto bars = app.CommandBars();
    std::string shown;
    for (const auto& bar : bars->Items())
      if (!bar->BuiltIn() && bar->Visible()) shown += (shown.empty() ? "" : ", ") + bar->Name();
    std::string text = shown + " | Cell:" + Entries(*bars->Item(std::string(addin::kCellBar)));
    const auto menuBar = bars->Item(std::string(addin::kWorksheetMenuBar));
    for (const auto& [label, id] :
         {std::pair{"File", addin::kFileMenuId}, std::pair{"Insert", addin::kInsertMenuId},
          std::pair{"Tools", addin::kToolsMenuId}, std::pair{"Data", addin::kDataMenuId}}) {
      const auto menu = office::AsPopup(menuBar->FindControl(Variant(), Variant(id)).Shared());
      text += std::string(" | ") + label + ":" + Entries(*menu->CommandBar());
    }
    return text;
  }
  static std::string Entries(office::CommandBar& bar) {
    std::string text;
    for (const auto& control : bar.Controls()->Items())
      if (!control->BuiltIn()) text += (text.empty() ? " " : ", ") + control->Caption();
    return text;
  }
};

struct Step {
  const char* what;
  std::function<void(World&)> act;
  const char* standing;  // nullptr: not compared
};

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

Step Activate(const char* what, WorkbookRef World::*book, const char* standing) {
  return {what, [book](World& world) { (world.*book)->Activate(); }, standing};
}
Step Book1(const char* standing) {
  return {"Book1 of the designer's Excel activated",
          [](World& world) { world.users->Workbooks()->Item(1)->Activate(); }, standing};
}
Step BackTo(const char* what, ExcelRef World::*app, const char* standing) {
  return {what, [app](World& world) { (world.*app)->BringToFront(); }, standing};
}
Step Quits(const char* what, ExcelRef World::*app, const char* standing) {
  return {what, [app](World& world) { (world.*app)->Quit(); }, standing};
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

// The user starts another Excel (Book1) and activates a workbook made from a template there.
std::vector<Step> OtherExcelsMadeWorkbook() {
  return {
      {"the user starts another Excel",
       [](World& world) {
         world.other = excel::StartUsersExcel(world.machine());
         world.otherBook1 = world.other->Workbooks()->Add();
       },
       kNoMode},
      {"a workbook made from a template activated there",
       [](World& world) {
         world.otherMade =
             testing_support::RuntimeWorkbook(*world.other, {.templateName = kWorkbookTemplate});
         world.otherBook1->Activate();
         world.otherMade->Activate();
       },
       kRuntime},
  };
}

struct Story {
  const char* name;
  bool designing;  // the designer's Excel runs with the template open for design at the start
  std::vector<Step> steps;
};

std::vector<Step> Join(std::vector<std::vector<Step>> parts) {
  std::vector<Step> steps;
  for (auto& part : parts) steps.insert(steps.end(), part.begin(), part.end());
  return steps;
}

TEST(SeenModes, TheBarsFollowTheWorkbookTheUserWorksIn) {
  const auto designing = StartsDesigning();
  const auto others = OtherExcelsMadeWorkbook();
  const Step hideDesigners{"a program hides the designer's Excel",
                           [](World& world) { world.users->SetVisible(false); }, nullptr};
  const Step newExcel{
      "the user starts a new Excel",
      [](World& world) { excel::StartUsersExcel(world.machine())->Workbooks()->Add(); }, kNoMode};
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
              Quits("the other Excel quits", &World::other, kNoMode),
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
             Quits("it quits", &World::other, kNoMode),
             BackTo("back to the designer's Excel", &World::users, kDesignTime)}})},
      {"the Excel holding runtime mode hidden, then it quits", true,
       Join({others,
             {{"a program hides that Excel", [](World& world) { world.other->SetVisible(false); },
               nullptr},
              Quits("it quits", &World::other, kNoMode),
              BackTo("back to the designer's Excel", &World::users, kDesignTime)}})},
  };
  for (const Story& story : stories) {
    SCOPED_TRACE(story.name);
    World world(story.designing);
    const auto boxes = world.user.Prompts();
    for (const Step& step : story.steps) {
      step.act(world);
      if (step.standing) {
        EXPECT_EQ(world.Standing(), step.standing) << step.what;
      }
    }
    EXPECT_EQ(world.user.Prompts(), boxes) << "no box came";
  }
}

}  // namespace
}  // namespace outside
