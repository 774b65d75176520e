// The add-in answering Excel's events with Knobwork's members: a template opened or activated for
// design brings design-time mode, a workbook made from a template runtime mode, leaving either
// takes it away, the selection reaches the delete toggle and the field entries, and nothing runs
// while events are off or ignored. After a language switch a new Excel still finds the File
// entries it should replace.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/knobwork/Knobwork.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBars.h"
#include "platform/office/DocumentProperties.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"
#include "platform/system/Registry.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/RuntimeWorkbooks.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"

namespace outside {
namespace {

namespace automation = platform::automation;
namespace excel = platform::excel;
namespace office = platform::office;
using automation::Variant;
using WorkbookRef = std::shared_ptr<excel::Workbook>;

constexpr const char* kDesignBar = "Qarn Design";
constexpr const char* kRuntimeBar = "Qarn Runtime";
constexpr const char* kFilterEntry = "Qarn Filter...";
constexpr const char* kPropertiesEntry = "Qarn Template Properties...";
constexpr const char* kToggle = "Mark Rows for Deletion";

class AddInEventsTest : public ::testing::Test {
 protected:
  platform::system::Machine& machine() { return test.machine(); }

  void RegisterLanguage(const std::string& code) {
    machine().Shell(
        "regsvr32 /s \"" +
        platform::system::JoinPath(machine().ProgramFolder(), "lang\\reszdl" + code + ".dll") +
        "\"");
  }

  // A template the designer made, saved in the user's templates folder and closed: it carries
  // the usage properties the base template brings.
  std::string SavedTemplate(const std::string& name) {
    auto book = excel->Workbooks()->Add();
    for (const char* property : {"UseFromExcel", "UseFromQarn"})
      book->CustomDocumentProperties()->Add(property, false, office::msoPropertyTypeBoolean,
                                            Variant(true));
    book->Names()->Add("CustomerName", Variant(book->Worksheets()->Item(1)->Range("B3")));
    machine().files().CreateFolders(machine().UserTemplatesFolder());
    const std::string path = machine().UserTemplatesFolder() + "\\" + name;
    book->SaveAs(path);
    book->Close(false);
    return path;
  }
  WorkbookRef OpenForDesign(const std::string& path) {
    return excel->Workbooks()->Open(path, true);
  }
  // A workbook made from a template, activated once it carries its properties.
  WorkbookRef RuntimeBook(testing_support::RuntimeMarkers markers = {}) {
    markers.templateName = "Overview.xlt";
    auto book = testing_support::RuntimeWorkbook(*excel, markers);
    excel->Workbooks()->Item(1)->Activate();
    book->Activate();
    return book;
  }

  long Count(const std::shared_ptr<office::CommandBar>& bar, std::string_view caption) {
    long n = 0;
    for (const auto& control : bar->Controls()->Items()) n += control->Caption() == caption;
    return n;
  }
  std::shared_ptr<office::CommandBar> Menu(long id) {
    return office::AsPopup(excel->CommandBars()
                               ->Item("Worksheet Menu Bar")
                               ->FindControl(Variant(), Variant(id))
                               .Shared())
        ->CommandBar();
  }
  // "design" with the design bar shown and the entries of design-time mode counted (the "Cell"
  // filter entry, the File menu's template properties), "runtime" with the runtime bar shown and
  // the Data menu's delete toggles counted.
  std::string Modes() {
    const auto bars = excel->CommandBars();
    return std::string(bars->Item(kDesignBar)->Visible() ? "design " : "- ") +
           std::to_string(Count(bars->Item("Cell"), kFilterEntry)) +
           std::to_string(Count(Menu(30002), kPropertiesEntry)) +
           (bars->Item(kRuntimeBar)->Visible() ? " runtime " : " - ") +
           std::to_string(Count(Menu(30011), kToggle));
  }

  testing_support::TestMachine test;
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(machine());
  bool installed = [this] {
    platform::resources::Install(machine());
    test.InstallLanguageLibraries();
    RegisterLanguage("20");
    knobwork::Install(machine());
    return true;
  }();
  testing_support::ExcelFixture excelFixture{machine()};
  std::shared_ptr<excel::Application> excel = excelFixture.StartExcel();
};

TEST_F(AddInEventsTest, EachEventBringsOrTakesTheModeOfItsWorkbook) {
  const std::string path = SavedTemplate("Overview.xlt");
  WorkbookRef design, runtime;
  const struct {
    const char* event;
    std::function<void()> act;
    const char* modes;
  } steps[] = {
      {"the template opened for design", [&] { design = OpenForDesign(path); }, "design 11 - 0"},
      {"an ordinary workbook activated", [&] { excel->Workbooks()->Item(1)->Activate(); },
       "- 00 - 0"},
      {"the template activated", [&] { design->Activate(); }, "design 11 - 0"},
      {"a workbook from a template activated", [&] { runtime = RuntimeBook(); }, "- 00 runtime 1"},
      {"the template activated again", [&] { design->Activate(); }, "design 11 - 0"},
      {"the template closed, the runtime workbook active next", [&] { design->Close(false); },
       "- 00 runtime 1"},
      {"the runtime workbook closed", [&] { runtime->Close(false); }, "- 00 - 0"},
  };
  for (const auto& step : steps) {
    step.act();
    EXPECT_EQ(Modes(), step.modes) << step.event;
  }
}

// Two templates open for design: whichever is active has the one set of entries.
TEST_F(AddInEventsTest, DesignModeIsEnteredAndLeftOncePerTemplate) {
  auto first = OpenForDesign(SavedTemplate("First.xlt"));
  auto second = OpenForDesign(SavedTemplate("Second.xlt"));
  EXPECT_EQ(Modes(), "design 11 - 0");
  first->Activate();
  second->Activate();
  first->Activate();
  EXPECT_EQ(Modes(), "design 11 - 0");
  first->Close(false);
  EXPECT_EQ(Modes(), "design 11 - 0") << "the second template is active now";
  second->Close(false);
  EXPECT_EQ(Modes(), "- 00 - 0");
}

TEST_F(AddInEventsTest, NothingRunsWhileEventsAreOffOrIgnored) {
  const std::string path = SavedTemplate("Overview.xlt");
  const struct {
    const char* how;
    std::function<void(bool)> silence;
  } ways[] = {
      {"EnableEvents false", [&](bool on) { excel->SetEnableEvents(!on); }},
      {"the add-in ignoring events",
       [&](bool on) { excel->Run("QarnBaseAddin.xla!AddInCode.SetIgnoreEvents", {Variant(on)}); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    way.silence(true);
    auto design = OpenForDesign(path);
    design->Worksheets()->Item(1)->Range("B3")->Select();
    EXPECT_EQ(Modes(), "- 00 - 0");
    design->Close(false);
    way.silence(false);
    EXPECT_FALSE(excelFixture.addIn().IgnoresEvents(*excel));
  }
}

// The delete toggle follows the selection 200 ms after it moves; at design time the field
// entries follow the active cell at once.
TEST_F(AddInEventsTest, TheSelectionReachesTheToggleAndTheFieldEntries) {
  auto runtime = RuntimeBook({.blocks = {{"Sheet1", 5, 3}}});  // data rows 5 to 7
  auto sheet = runtime->Worksheets()->Item(1);
  runtime->Names()->Add("QarnDestroy0", Variant(sheet->Range("6:6")));
  const auto toggle = [&] {
    const auto button =
        office::AsButton(excel->CommandBars()->Item(kRuntimeBar)->Controls()->Item(kToggle));
    return std::string(button->Enabled() ? "enabled " : "disabled ") +
           (button->State() == office::msoButtonDown ? "down" : "up");
  };
  const struct {
    const char* rows;
    const char* state;
  } selections[] = {{"6:6", "enabled down"}, {"5:5", "enabled up"}, {"9:9", "disabled up"}};
  for (const auto& selection : selections) {
    const std::string before = toggle();
    sheet->Range(selection.rows)->Select();
    machine().clock().Advance(199);
    EXPECT_EQ(toggle(), before) << selection.rows << ": not before the timer";
    machine().clock().Advance(1);
    EXPECT_EQ(toggle(), selection.state) << selection.rows;
  }

  auto design = OpenForDesign(SavedTemplate("Overview.xlt"));
  const auto filterEntry = [&] {
    return excel->CommandBars()->Item("Cell")->Controls()->Item(kFilterEntry)->Enabled();
  };
  design->Worksheets()->Item(1)->Range("B3")->Select();
  EXPECT_TRUE(filterEntry()) << "a cell with a Name";
  design->Worksheets()->Item(1)->Range("A1")->Select();
  EXPECT_FALSE(filterEntry()) << "a cell without";
}

// The language switch renames the File entries and the add-in's bars to the second language; a
// new Excel's add-in takes out the renamed entries and puts one set in.
TEST_F(AddInEventsTest, AfterALanguageSwitchANewExcelKeepsOneSetOfFileEntries) {
  RegisterLanguage("30");
  const auto file = [&] { return excel->CommandBars()->Item("File"); };
  file()->Controls()->Item("New Qarn Template...")->SetCaption("Nieuw Qarn-sjabloon...");
  file()->Controls()->Item("New Qarn Workbook...")->SetCaption("Nieuwe Qarn-werkmap...");
  excel->CommandBars()->Item("Qarn New")->SetName("Qarn Nieuw");
  constexpr std::string_view kKey = "Software\\Qarn\\Kelvane";
  machine().registry().CreateKey(platform::system::Hive::CurrentUser, kKey);
  machine().registry().SetValue(platform::system::Hive::CurrentUser, kKey, "UILANGUAGE OFFICE",
                                platform::system::RegistryValue::String("30"));
  excel->Quit();

  excel = excelFixture.StartExcel();
  const auto newEntries = [&] {
    return Count(file(), "New Qarn Template...") + Count(file(), "Nieuw Qarn-sjabloon...") +
           Count(file(), "New Qarn Workbook...") + Count(file(), "Nieuwe Qarn-werkmap...");
  };
  EXPECT_EQ(newEntries(), 2);
  EXPECT_TRUE(excel->CommandBars()->Item("Qarn Nieuw")->Visible())
      << "the renamed bar is found and shown";
}

}  // namespace
}  // namespace outside
