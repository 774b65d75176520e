// Stories of the bars following the workbook the user works in, told on the designer's desk: the
// profile each mode leaves on the bars every Excel shares, the Excels and workbooks a story names,
// and the steps that move between them. After each step that names a profile, the system's bars
// and entries are exactly that profile: one set, never two, and none of another mode.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "addin/Captions.h"
#include "addin/frmNewQarnSpreadsheet.h"
#include "erp/DIVereve.h"
#include "erp/QarnPublish.h"
#include "erpsim/DemoCompany.h"
#include "platform/automation/Variant.h"
#include "platform/excel/Application.h"
#include "platform/excel/ExcelService.h"
#include "platform/excel/Install.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/forms/MsgBox.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBars.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "tests/outside/DesignersDesk.h"
#include "tests/support/RuntimeWorkbooks.h"

namespace outside::stories {

namespace excel = platform::excel;
namespace office = platform::office;
using ExcelRef = std::shared_ptr<excel::Application>;
using WorkbookRef = std::shared_ptr<excel::Workbook>;

// What each mode leaves on the bars: the system's bars shown, then the system's entries of the
// "Cell" menu and of the File, Insert, Tools and Data menus. The File menu always has the
// new-template and new-workbook entries the add-in put in as Excel started.
inline constexpr const char* kNoMode =
    "Qarn New | Cell: | File: New Qarn Template..., New Qarn Workbook... | Insert: | Tools: | "
    "Data:";
inline constexpr const char* kDesignTime =
    "Qarn New, Qarn Design | Cell: Qarn Filter..., Qarn Field Properties... | "
    "File: New Qarn Template..., New Qarn Workbook..., Qarn Template Properties... | "
    "Insert: Qarn Fields..., Qarn Fields Wizard... | Tools: Qarn | Data:";
inline constexpr const char* kRuntime =
    "Qarn New, Qarn Runtime | Cell: | File: New Qarn Template..., New Qarn Workbook... | Insert: | "
    "Tools: | Data: Save to Qarn, Retrieve Qarn Data, Undo Retrieve, Mark Rows for Deletion";

// The designer's desk with the Excels and workbooks a story names.
struct World : Desk {
  explicit World(bool designing) : Desk(designing) {}

  ExcelRef generators;  // the Excel the generator handed its workbook over in
  WorkbookRef made;     // that workbook
  ExcelRef other;       // another Excel the user starts
  WorkbookRef otherBook1, otherMade;
  WorkbookRef usersMade;  // a workbook made from a template in the designer's Excel

  // What stands on the bars every Excel shares (read through a hidden Excel of its own when none
  // runs).
  std::string Standing() { return Standing(machine()); }

  // What stands on the bars of that desktop, read as above.
  static std::string Standing(platform::system::Machine& desktop) {
    const auto running = desktop.Service<excel::ExcelService>().Running();
    if (!running.empty()) return Standing(*running.front());
    const auto probe = excel::Application::Start(desktop);
    const std::string standing = Standing(*probe);
    probe->Quit();
    return standing;
  }

 private:
  static std::string Standing(excel::Application& app) {
    using platform::automation::Variant;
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

// A step of a story told on a desk of that kind (one with Standing()).
template <class Desk>
struct StepOn {
  const char* what;
  std::function<void(Desk&)> act;
  const char* standing;  // nullptr: not compared
};
using Step = StepOn<World>;

// Takes the step and compares what stands then.
template <class Desk>
void Take(Desk& world, const StepOn<Desk>& step) {
  step.act(world);
  if (step.standing) {
    EXPECT_EQ(world.Standing(), step.standing) << step.what;
  }
}

inline Step Activate(const char* what, WorkbookRef World::*book, const char* standing) {
  return {what, [book](World& world) { (world.*book)->Activate(); }, standing};
}
inline Step Book1(const char* standing) {
  return {"Book1 of the designer's Excel activated",
          [](World& world) { world.users->Workbooks()->Item(1)->Activate(); }, standing};
}
inline Step BackTo(const char* what, ExcelRef World::*app, const char* standing) {
  return {what, [app](World& world) { (world.*app)->BringToFront(); }, standing};
}
inline Step Quits(const char* what, ExcelRef World::*app, const char* standing) {
  return {what, [app](World& world) { (world.*app)->Quit(); }, standing};
}
inline Step Hides(const char* what, ExcelRef World::*app, const char* standing) {
  return {what, [app](World& world) { (world.*app)->SetVisible(false); }, standing};
}

inline Step NewExcel() {
  return {"the user starts a new Excel",
          [](World& world) { excel::StartUsersExcel(world.machine())->Workbooks()->Add(); },
          kNoMode};
}

// The user starts another Excel (Book1).
inline Step OtherExcelStarts() {
  return {"the user starts another Excel",
          [](World& world) {
            world.other = excel::StartUsersExcel(world.machine());
            world.otherBook1 = world.other->Workbooks()->Add();
          },
          kNoMode};
}

// The user starts another Excel (Book1) and activates a workbook made from a template there.
inline std::vector<Step> OtherExcelsMadeWorkbook() {
  return {
      OtherExcelStarts(),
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

// The ERP publishes the designer's template for Knobwork's new workbooks, from a copy of its own
// kept as a file that any Excel opens, in a folder the ERP knows the template by; Knobwork's
// session of no Excel opens it. One box: the ERP's remark on publishing.
inline Step TemplatePublished() {
  return {"the ERP publishes the designer's template",
          [](World& world) {
            auto& knobworkProcess = *knobwork::KnobworkProcess(world.machine());
            ASSERT_TRUE(erp::DIVereve::EnsureErpSession(knobworkProcess));
            platform::ooxml::excel::InstallWorkbookFiles(world.machine());
            const std::string name(erpsim::kDemoExcelTemplate);
            const std::string folder = "C:\\Published";
            world.SaveTemplate(folder + "\\" + name, true, {"CustomerName"});
            world.erp.database()
                .Prepare("UPDATE templates SET directory = ? WHERE name = ?")
                .Bind(1, folder)
                .Bind(2, name)
                .Run();
            world.user.WillAnswer(platform::forms::vbOK, "has been published");
            ASSERT_TRUE(erp::Qarn::PublishTemplate(knobworkProcess, name, "Customers", 351));
          },
          nullptr};
}

// In the other Excel, File > "New Qarn Workbook...": Knobwork's dialog opens while the add-in
// ignores that Excel's events; meanwhile the user takes the steps (each compared), then presses OK
// (`ok`) or Cancel.
inline void NewWorkbookDialog(World& world, std::vector<Step> meanwhile, bool ok) {
  world.user.OnModal("frmNewQarnSpreadsheet", [&world, meanwhile, ok](platform::forms::Form& form) {
    for (const Step& step : meanwhile) Take(world, step);
    auto& dialog = dynamic_cast<addin::frmNewQarnSpreadsheet&>(form);
    (ok ? dialog.cmdOK : dialog.cmdCancel).UserClick();
  });
  world.other->Run("NewQarnSpreadsheet");
}

// The dialog offers the published template; OK, then the retrieve question answered (`retrieve`:
// vbYes or vbNo). Knobwork makes the workbook there and enters runtime mode itself while the
// add-in ignores that Excel's events. One box: the retrieve question.
inline Step KnobworksNewWorkbook(const char* what, std::vector<Step> meanwhile, long retrieve) {
  return {what,
          [meanwhile, retrieve](World& world) {
            world.user.WillAnswer(retrieve);
            NewWorkbookDialog(world, meanwhile, true);
            world.otherMade = world.other->ActiveWorkbook().Shared();
            EXPECT_NE(world.otherMade.get(), world.otherBook1.get())
                << "the workbook made in the other Excel";
          },
          kRuntime};
}

struct Story {
  const char* name;
  bool designing;  // the designer's Excel runs with the template open for design at the start
  std::vector<Step> steps;
  std::size_t boxes = 0;  // the boxes its steps answer; no other box comes
};

inline std::vector<Step> Join(std::vector<std::vector<Step>> parts) {
  std::vector<Step> steps;
  for (auto& part : parts) steps.insert(steps.end(), part.begin(), part.end());
  return steps;
}

// Tells the story on a desk of its own, comparing what stands after each step that names it.
inline void Tell(const Story& story) {
  SCOPED_TRACE(story.name);
  World world(story.designing);
  const std::size_t boxes = world.user.Prompts().size();
  for (const Step& step : story.steps) Take(world, step);
  EXPECT_EQ(world.user.Prompts().size(), boxes + story.boxes) << "no other box came";
  EXPECT_TRUE(world.user.AllUsed());
}

}  // namespace outside::stories
