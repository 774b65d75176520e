// The designer's desktop on which the add-in meets Excels the user sees and Excels a program drives
// unseen: the workflow library, the workbook server and the add-in installed, the demo ERP, the
// user's Excel with Book1 and "Customer Overview.xlt" open for design (unless a test opens them
// later), and the generator run by the ERP side. No Knobwork has an ERP session of its own until
// a test opens one.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/cellbarrow/Cellbarrow.h"
#include "apps/knobwork/Knobwork.h"
#include "apps/papermint/Papermint.h"
#include "platform/excel/Application.h"
#include "platform/excel/Install.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBars.h"
#include "platform/office/DocumentProperties.h"
#include "platform/system/FileSystem.h"
#include "tests/validator/ToolhavenFixture.h"

namespace outside {

inline constexpr const char* kDesignBar = "Qarn Design";
inline constexpr const char* kRuntimeBar = "Qarn Runtime";
// The workbook template the generator makes workbooks from, in the user's Temp folder.
inline constexpr const char* kWorkbookTemplate = "Overview.xlt";

class Desk : public validator::ToolhavenFixture {
 public:
  using WorkbookRef = std::shared_ptr<platform::excel::Workbook>;

  explicit Desk(bool designing = true) {
    word.test().InstallProgramFile("Filecopy.avi");
    machine().Shell("regsvr32 /s \"" +
                    platform::system::JoinPath(machine().ProgramFolder(), "lang\\reszdl20.dll") +
                    "\"");
    knobwork::Install(machine());
    cellbarrow::Install(machine());
    SaveTemplate(TemplatePath(), true, {"CustomerName"});
    if (designing) Design();
  }

  std::string TemplatePath() { return machine().UserTemplatesFolder() + "\\Customer Overview.xlt"; }

  // The designer starts Excel (Book1) and opens the template for design there.
  void Design() {
    users = platform::excel::StartUsersExcel(machine());
    users->Workbooks()->Add();
    design = users->Workbooks()->Open(TemplatePath(), true);
    EXPECT_TRUE(users->CommandBars()->Item(kDesignBar)->Visible()) << "design-time mode came";
  }

  // A template saved by a hidden Excel of its own that quits: the usage properties when asked,
  // and Names over cells of its first sheet.
  void SaveTemplate(const std::string& path, bool usage, const std::vector<std::string>& names) {
    namespace office = platform::office;
    using platform::automation::Variant;
    auto writer = platform::excel::Application::Start(machine());
    auto book = writer->Workbooks()->Add();
    if (usage)
      for (const char* property : {"UseFromExcel", "UseFromQarn"})
        book->CustomDocumentProperties()->Add(property, false, office::msoPropertyTypeBoolean,
                                              Variant(true));
    long row = 1;
    for (const std::string& name : names)
      book->Names()->Add(name,
                         Variant(book->Worksheets()->Item(1)->Range("B" + std::to_string(row++))));
    machine().files().CreateFolders(platform::system::FolderOf(path));
    book->SaveAs(path);
    writer->Quit();
  }

  // The ERP side has the generator make one workbook from the workbook template (saved in the
  // user's Temp folder first): in the Excel that runs, borrowed and hidden while it works, else
  // one of its own; the Excel is shown with the workbook made active.
  papermint::Ending Generate() {
    const std::string path = machine().GetTempPathA() + kWorkbookTemplate;
    if (!machine().files().FileExists(path)) SaveTemplate(path, false, {});
    return papermint::Run(machine(), "Qarn@SetTemplate@" + path + "@2@1@1@18@100@0@");
  }

  // Every bar of the user's Excel, shown or not; the controls of those shown and of the "Cell"
  // menu, with the entries of their menus, enabled or not.
  std::string Bars() {
    std::string text;
    for (const auto& bar : users->CommandBars()->Items()) {
      text += bar->Name() + (bar->Visible() ? " shown\n" : "\n");
      if (bar->Visible() || bar->Name() == "Cell") Controls(*bar->Controls(), "  ", text);
    }
    return text;
  }

  std::shared_ptr<platform::excel::Application> users;
  WorkbookRef design;

 private:
  static void Controls(const platform::office::CommandBarControls& controls,
                       const std::string& indent, std::string& text) {
    for (const auto& control : controls.Items()) {
      text += indent + control->Caption() + (control->Enabled() ? "\n" : " (disabled)\n");
      if (const auto menu = std::dynamic_pointer_cast<platform::office::CommandBarPopup>(control))
        Controls(*menu->Controls(), indent + "  ", text);
    }
  }
};

}  // namespace outside
