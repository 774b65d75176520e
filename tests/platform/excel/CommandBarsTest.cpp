// Excel's command bars: the built-in menus with their Ids, the File menu shared with the bar
// "File", the user's bars lasting from one Excel to the next, button faces through the clipboard,
// and the add-in workbook's toolbars.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/automation/Text.h"
#include "platform/excel/BuiltInBars.h"
#include "platform/excel/Install.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBars.h"
#include "platform/office/OfficeErrors.h"
#include "platform/resources/LanguageLibrary.h"
#include "platform/system/Machine.h"
#include "platform/system/Registry.h"
#include "tests/platform/excel/ExcelTestSupport.h"

namespace platform::excel {
namespace {

using automation::Variant;
using office::AsButton;
using office::AsPopup;

// Collects the captions in Items() order, so a comparison with an expected list checks both the
// captions and their order on the bar.
std::vector<std::string> Captions(office::CommandBarControls& controls) {
  std::vector<std::string> captions;
  for (const auto& control : controls.Items()) captions.push_back(control->Caption());
  return captions;
}

// Tests run against the Excel that ExcelTest starts, using its excel, excelFixture and machine
// members. Bar looks up a command bar of a given Application by name through its CommandBars
// collection.
class CommandBarsExcel : public ExcelTest {
 protected:
  std::shared_ptr<office::CommandBar> Bar(Application& app, const char* name) {
    return app.CommandBars()->Item(name);
  }
};

TEST_F(CommandBarsExcel, FindsTheBuiltInMenusAndCommandsByTheirIds) {
  struct Case {
    const char* bar;
    long id;
    const char* caption;
  };
  // Each case pairs a bar name with a control Id and the caption that control must have, covering
  // the top-level menus and File-menu commands.
  for (const Case& c :
       {Case{"Worksheet Menu Bar", 30002, "&File"}, Case{"Worksheet Menu Bar", 30005, "&Insert"},
        Case{"Worksheet Menu Bar", 30007, "&Tools"}, Case{"Worksheet Menu Bar", 30011, "&Data"},
        Case{"File", 18, "&New..."}, Case{"File", 750, "Propert&ies"}, Case{"File", 752, "E&xit"},
        Case{"File", 831, "&1 Book1.xls"}}) {
    SCOPED_TRACE(c.id);
    // An empty first argument with the Id as the second makes FindControl match by Id alone; a
    // miss comes back as nothing rather than an error, as the 4711 check below relies on.
    const auto found = Bar(*excel, c.bar)->FindControl({}, Variant(c.id));
    ASSERT_FALSE(found.IsNothing());
    EXPECT_EQ(found->Caption(), c.caption);
    EXPECT_TRUE(found->BuiltIn());
  }
  // The File menu: New first, Properties, the recent files, Exit last.
  const auto file = Bar(*excel, "File")->Controls();
  // Item is 1-based, so Item(Count()) is the last control: New (18) comes first, Exit (752) last,
  // and the recent file (831) just before it.
  EXPECT_EQ(file->Item(1)->Id(), 18);
  EXPECT_EQ(file->Item(file->Count())->Id(), 752);
  EXPECT_EQ(file->Item(file->Count() - 1)->Id(), 831);
  EXPECT_TRUE(Bar(*excel, "Worksheet Menu Bar")->FindControl({}, Variant(4711)).IsNothing());
  EXPECT_EQ(Bar(*excel, "Cell")->Type(), office::msoBarTypePopup);
  EXPECT_EQ(Bar(*excel, "Worksheet Menu Bar")->Type(), office::msoBarTypeMenuBar);
}

// The "File" bar and the popup with Id 30002 on the menu bar must share one list of controls, so a
// change through either one shows through the other.
TEST_F(CommandBarsExcel, TheFileBarAndTheFileMenuAreOneList) {
  const auto menu =
      AsPopup(Bar(*excel, "Worksheet Menu Bar")->FindControl({}, Variant(30002)).Shared());
  // Before=2 places the new button second, which is why the menu reports it at Index 2.
  const auto added =
      Bar(*excel, "File")->Controls()->Add(Variant(office::msoControlButton), {}, {}, Variant(2));
  added->SetCaption("Qarn entry");
  // The caption lookup ignores case: "qarn ENTRY" finds "Qarn entry".
  EXPECT_EQ(menu->Controls()->Item("qarn ENTRY")->Index(), 2);
  menu->Controls()->Item("Qarn entry")->Delete();
  EXPECT_EQ(ErrorOf([&] { Bar(*excel, "File")->Controls()->Item("Qarn entry"); }), 5);
  // The handle kept from Add still exists but now reports kObjectDeleted instead of a caption.
  EXPECT_EQ(ErrorOf([&] { added->Caption(); }), office::kObjectDeleted);
  // After the delete, the control Id 23 moves back into position 2.
  EXPECT_EQ(Bar(*excel, "File")->Controls()->Item(2)->Id(), 23);
}

TEST_F(CommandBarsExcel, TheUsersBarsLastFromOneExcelToTheNextAndOnTheReopenedMachine) {
  const auto bar = excel->CommandBars()->Add(Variant("Lasting"), Variant(office::msoBarLeft));
  bar->Controls()->Add()->SetCaption("stays");
  Bar(*excel, "File")->Controls()->Add({}, {}, {}, Variant(1))->SetCaption("first");
  // The fourth argument true makes "Passing" a temporary bar, and the control added next passes
  // true as its fifth argument; neither may outlive the Excel that made them.
  excel->CommandBars()->Add(Variant("Passing"), {}, {}, Variant(true));
  Bar(*excel, "File")->Controls()->Add({}, {}, {}, {}, Variant(true))->SetCaption("passing");
  // A second Excel works on the same bars while the first runs.
  const auto second = excelFixture.CreateExcel();
  EXPECT_EQ(Bar(*second, "Passing")->Name(), "Passing");
  // Quitting the first Excel is what drops the temporary bar and control; the loop below checks
  // both the second Excel and a new one.
  excel->Quit();

  for (const auto& next : {second, excelFixture.CreateExcel()}) {
    EXPECT_EQ(Bar(*next, "lasting")->Position(), office::msoBarLeft);
    EXPECT_EQ(Bar(*next, "Lasting")->Controls()->Item(1)->Caption(), "stays");
    EXPECT_EQ(Bar(*next, "File")->Controls()->Item(1)->Caption(), "first");
    EXPECT_EQ(ErrorOf([&] { Bar(*next, "Passing"); }), 5);
    EXPECT_EQ(ErrorOf([&] { Bar(*next, "File")->Controls()->Item("passing"); }), 5);
  }

  // The reopened machine needs Install before Application::Start, and must then show the same bars
  // as the running second Excel, with the File menu's added control ahead of New (18).
  const auto reopened = machine.Reopen();
  Install(*reopened);
  const auto later = Application::Start(*reopened);
  EXPECT_EQ(Bar(*later, "Lasting")->Controls()->Item(1)->Caption(), "stays");
  const auto file = Bar(*later, "File")->Controls();
  EXPECT_EQ(file->Item(1)->Caption(), "first");
  EXPECT_EQ(file->Item(2)->Id(), 18);
  EXPECT_EQ(later->CommandBars()->Count(), second->CommandBars()->Count());
  // The shared menu is still one list after the round trip.
  EXPECT_EQ(AsPopup(Bar(*later, "Worksheet Menu Bar")->Controls()->Item("&File"))
                ->Controls()
                ->Item(1)
                ->Caption(),
            "first");
  later->Quit();
}

// A refused change must not rewrite the stored bars: the snapshot is taken after a successful Add
// and compared after every failure.
TEST_F(CommandBarsExcel, WhatIsRefusedLeavesTheStoredBarsAlone) {
  const auto bars = excel->CommandBars();
  bars->Add(Variant("Mine"))->Controls()->Add()->SetCaption("one");
  const auto stored = machine->stateStore().Read("Excel command bars");
  ASSERT_TRUE(stored);
  const auto mine = bars->Item("Mine");
  // Each lambda must fail: a name that differs only in case, a fourth Add argument of 7, Before=3
  // on a one-control bar, an Add whose first argument is 4, deleting a caption that is not there,
  // deleting the built-in "File", and renaming to the built-in name "Cell".
  for (const auto& refused : std::vector<std::function<void()>>{
           [&] { bars->Add(Variant("MINE")); }, [&] { bars->Add(Variant("Other"), Variant(7)); },
           [&] { mine->Controls()->Add({}, {}, {}, Variant(3)); },
           [&] { mine->Controls()->Add(Variant(4)); },
           [&] { mine->Controls()->Item("two")->Delete(); }, [&] { bars->Item("File")->Delete(); },
           [&] { mine->SetName("Cell"); }})
    EXPECT_NE(ErrorOf(refused), 0);
  EXPECT_EQ(machine->stateStore().Read("Excel command bars"), stored);
}

// Text is placed on the clipboard first so the test can see that CopyFace replaces it.
TEST_F(CommandBarsExcel, AFaceTravelsThroughTheClipboardsPicture) {
  auto& clipboard = machine->clipboard();
  clipboard.SetText("kept text");
  const auto standard = Bar(*excel, "Standard")->Controls();
  const auto source = AsButton(standard->Item("&Save"));
  const auto target = AsButton(Bar(*excel, "File")->Controls()->Add());
  source->CopyFace();
  EXPECT_EQ(clipboard.GetText(), "");  // the face replaced what the clipboard held
  target->PasteFace();
  EXPECT_EQ(target->Face(), source->Face());
  // Save's face has the form "FaceId:3", and a paste copies that exact face.
  EXPECT_EQ(target->Face(), "FaceId:3");

  // With only text on the clipboard, PasteFace fails with kMethodFailed and keeps the face the
  // button already had.
  clipboard.SetText("only text");
  EXPECT_EQ(ErrorOf([&] { target->PasteFace(); }), office::kMethodFailed);
  EXPECT_EQ(target->Face(), "FaceId:3");
  // A button without a face has none to copy.
  EXPECT_EQ(ErrorOf([&] { AsButton(Bar(*excel, "File")->Controls()->Add())->CopyFace(); }),
            office::kMethodFailed);
  // The failed CopyFace on a button with no face leaves the clipboard text untouched.
  EXPECT_EQ(clipboard.GetText(), "only text");
}

// This fixture owns its own machine with the language libraries installed, so the add-in can name
// its bars in the Office language stored in the registry.
class CommandBarsAddIn : public ::testing::Test {
 protected:
  CommandBarsAddIn() { machine.InstallLanguageLibraries(); }

  // The key is created before SetValue so the value has a parent key to go under.
  void RecordOfficeLanguage(const char* code) {
    auto& registry = machine->registry();
    registry.CreateKey(system::Hive::CurrentUser, "Software\\Qarn\\Kelvane");
    registry.SetValue(system::Hive::CurrentUser, "Software\\Qarn\\Kelvane", "UILANGUAGE OFFICE",
                      system::RegistryValue::String(code));
  }

  testing_support::TestMachine machine;
  testing_support::ExcelFixture excelFixture{machine.machine()};
};

TEST_F(CommandBarsAddIn, MakesItsThreeHiddenToolbarsOnce) {
  const auto excel = excelFixture.CreateExcel();
  const auto bars = excel->CommandBars();
  // This count already includes the add-in's bars, which gives a baseline for the next Excel.
  const long count = bars->Count();
  struct Expected {
    const char* bar;
    std::vector<std::string> captions;
  };
  for (const Expected& e :
       {Expected{"Qarn New",
                 {"New Qarn Template", "New Qarn Workbook", "Open Qarn Template",
                  "Save Qarn Template", "Template Properties"}},
        Expected{"Qarn Design",
                 {"Insert Qarn Fields", "Qarn Fields Wizard", "Qarn Field Properties...",
                  "Filter Qarn Data", "Test Template in Qarn", "Test Template in Excel",
                  "Publish Qarn Template"}},
        Expected{"Qarn Runtime",
                 {"New Qarn Template...", "Save to Qarn", "Retrieve Qarn Data", "Undo Retrieve",
                  "Mark Rows for Deletion"}}}) {
    const auto bar = bars->Item(e.bar);
    EXPECT_FALSE(bar->Visible());
    EXPECT_FALSE(bar->BuiltIn());
    // Captions compares in order, so an extra, missing or reordered control fails the test.
    EXPECT_EQ(Captions(*bar->Controls()), e.captions);
  }
  const auto save = AsButton(bars->Item("Qarn Runtime")->Controls()->Item("Save to Qarn"));
  EXPECT_EQ(save->OnAction(), "QarnBaseAddin.xla!AddInCode.SaveToQarn");
  EXPECT_EQ(save->Face(), "QarnBaseAddin.xla:41");
  // Clicking a button runs the add-in's macro (whose save, the workbook server's, is left out
  // here).
  excelFixture.addIn().Script("SaveToQarn", nullptr);
  excel->Run(save->OnAction());
  EXPECT_EQ(excelFixture.addIn().RunsOf("SaveToQarn").size(), 1u);

  // What the user changed on them stays: the next Excel does not make them again.
  bars->Item("Qarn Design")->SetVisible(true);
  bars->Item("Qarn Runtime")->Delete();
  excel->Quit();
  const auto next = excelFixture.CreateExcel();
  EXPECT_EQ(next->CommandBars()->Count(), count - 1);
  EXPECT_TRUE(next->CommandBars()->Item("Qarn Design")->Visible());
}

TEST_F(CommandBarsAddIn, NamesThemInTheRecordedOfficeLanguage) {
  // With "30" stored, the bars and captions come from that language's texts, and the English bar
  // name is not found, failing with 5.
  RecordOfficeLanguage("30");
  const auto bars = excelFixture.CreateExcel()->CommandBars();
  EXPECT_EQ(bars->Item("Qarn Uitvoering")->Controls()->Item(2)->Caption(), "Opslaan in Qarn");
  EXPECT_EQ(ErrorOf([&] { bars->Item("Qarn Runtime"); }), 5);
}

// Knobwork finds the add-in's bars by name and every control by caption, the first match
// winning: a caption that is missing, or that another control of its bar has, would make it work
// on the wrong control or none. Every language must give all the texts.
TEST(CommandBarsCaptions, EveryPrestowTextIsThereAndUniqueOnItsBarInEveryLanguage) {
  // A Place lists the text numbers whose captions share one bar.
  struct Place {
    const char* bar;  // the built-in bar whose captions are there too, or "" for the add-in's
    std::vector<long> texts;
  };
  const std::vector<Place> places = {
      {"", {10, 12, 16, 17, 18}}, {"", {20, 22, 23, 33, 37, 38, 40}},
      {"", {11, 41, 42, 43, 44}}, {"File", {10, 11, 12, 13, 14, 15}},
      {"Insert", {21, 24}},       {"Tools", {30}},
      {"", {31, 37, 38, 39}},  // the Tools submenu
      {"Cell", {23, 32}},         {"Data", {41, 42, 43, 44}},
  };
  const auto builtIn = BuiltInBars();
  for (const char* code : {"20", "30"}) {
    SCOPED_TRACE(code);
    // Reads the whole language library file for this code into a string, relative to
    // KELVANE_SOURCE_DIR, before it is parsed.
    std::ifstream file(std::string(KELVANE_SOURCE_DIR) + "/lang/reszdl" + code + ".dll");
    const std::string contents{std::istreambuf_iterator<char>(file), {}};
    const auto library = resources::LanguageLibrary::Parse(contents);
    std::set<std::string> barNames;
    for (const auto& bar : builtIn) barNames.insert(automation::FoldCase(bar.name));
    // Texts 1 to 4 are the add-in's bar names: each must exist and, after case folding, must
    // differ from every built-in bar name and from each other, because insert's second is false on
    // a duplicate.
    for (long text : {1, 2, 3, 4}) {
      ASSERT_TRUE(library.Has("GetPrestow", text)) << text;
      EXPECT_TRUE(barNames.insert(automation::FoldCase(library.Text("GetPrestow", text))).second)
          << text;
    }
    for (const Place& place : places) {
      std::set<std::string> captions;
      // The set starts with the case-folded captions of the built-in bar named by place.bar, so a
      // text that collides with one of those fails below.
      for (const auto& bar : builtIn)
        if (bar.name == place.bar)
          for (const auto& control : bar.controls)
            captions.insert(automation::FoldCase(control.caption));
      // Each text must be present and must not match, ignoring case, any caption already on its
      // bar.
      for (long text : place.texts) {
        ASSERT_TRUE(library.Has("GetPrestow", text)) << text;
        EXPECT_TRUE(captions.insert(automation::FoldCase(library.Text("GetPrestow", text))).second)
            << text;
      }
    }
  }
}

}  // namespace
}  // namespace platform::excel
