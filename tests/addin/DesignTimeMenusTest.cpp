// The File entries for new templates and workbooks, the design-time entries in the "Cell", File,
// Insert and Tools menus, their removal in pairs, and the "Cell" entries that follow the active
// cell, on the seeded Excel with the add-in's bars.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "addin/AddInContract.h"
#include "common/RegistryValues.h"
#include "platform/excel/Application.h"
#include "platform/excel/Range.h"
#include "platform/forms/Clipboard.h"
#include "platform/system/Registry.h"
#include "tests/addin/DesignTimeFixture.h"

namespace addin {
namespace {

namespace office = platform::office;
using Lines = std::vector<std::string>;

// The face string's prefix for the add-in's own button images. Entries strips it and shows only
// the number after it.
constexpr std::string_view kAddInFace = "QarnBaseAddin.xla:";

class MenusFixture : public DesignTimeFixture {
 public:
  // Always creates the product key, but writes the installation value only when one is given. With
  // nullopt the key is left without that value, which is what the NoValue cases test.
  void SetDesignerValue(std::optional<std::string_view> value) {
    machine().registry().CreateKey(platform::system::Hive::CurrentUser, common::kProductKey);
    if (value)
      machine().registry().SetValue(platform::system::Hive::CurrentUser, common::kProductKey,
                                    common::kInstallationValue,
                                    platform::system::RegistryValue::String(*value));
  }

  // Knobwork's entries among the controls, each as "<index> <caption>[ group][ face <n>]" (the
  // number of the add-in's face), or "<index> <caption> menu" for a submenu.
  static Lines Entries(const office::CommandBarControls& controls) {
    Lines lines;
    for (const ControlRef& control : controls.Items()) {
      const bool submenu = control->Type() == office::msoControlPopup;
      // Keeps controls whose macro starts with "AddInCode." and pop-ups that are not built in.
      // Everything else is Excel's or the user's and is skipped.
      if (!control->OnAction().starts_with("AddInCode.") && !(submenu && !control->BuiltIn()))
        continue;
      // Index is the control's 1-based position in its bar, which the expected lines use to place
      // each entry.
      std::string line = std::to_string(control->Index()) + " " + control->Caption();
      if (control->BeginGroup()) line += " group";
      if (submenu) {
        // A submenu has no face, so it is listed with "menu" and the face check below is skipped.
        lines.push_back(line + " menu");
        continue;
      }
      const std::string face = office::AsButton(control)->Face();
      // Only faces from the add-in's file are shown. For example, a face string of the prefix
      // followed by "10" gives " face 10", while an entry without a face shows none.
      if (face.starts_with(kAddInFace)) line += " face " + face.substr(kAddInFace.size());
      lines.push_back(line);
    }
    return lines;
  }
  Lines FileEntries() { return Entries(*NamedBar(kFileBar)->Controls()); }
  Lines MenuEntries(long id) { return Entries(*Menu(id)->Controls()); }

  // The add-in's buttons of these captions on its bar as "10+ 12-", a missing one left out, and
  // "shown" or "hidden"; "missing" without the bar.
  std::string AddInBarState(long bar, std::initializer_list<long> captions) {
    BarRef found;
    try {
      // AddInBar raises an AutomationError when no bar of that caption exists. That case is
      // reported as "missing".
      found = AddInBar(bar);
    } catch (const platform::automation::AutomationError&) {
      return "missing";
    }
    std::string state;
    for (long caption : captions) {
      try {
        // A caption missing from the bar is left out of the state instead of failing the test.
        const auto button = Control(*found, Caption(caption));
        state += std::to_string(caption) + (button->Enabled() ? "+ " : "- ");
      } catch (const platform::automation::AutomationError&) {
      }
    }
    // For example, buttons 10 and 12 enabled, 16 disabled and a visible bar give "10+ 12+ 16-
    // shown".
    return state + (found->Visible() ? "shown" : "hidden");
  }
  // Reads the new-template bar, bar 1, through its five button captions.
  std::string NewTemplateBarState() { return AddInBarState(1, {10, 12, 16, 17, 18}); }
  // As RemoveNewQarnEntry leaves it: every button disabled, the bar hidden.
  void DisableNewTemplateBar() {
    // Starts from the disabled, hidden bar, so a NewQarnEntry case shows exactly what it enables
    // and shows again.
    for (const ControlRef& control : AddInBar(1)->Controls()->Items()) control->SetEnabled(false);
    AddInBar(1)->SetVisible(false);
  }
  void DeleteNewTemplateBar() { AddInBar(1)->Delete(); }
};

// NewQarnEntry over the designer value and the new-template bar.
struct NewEntryCase {
  std::string_view id;
  // nullopt leaves the installation value out of the registry.
  std::optional<std::string_view> designerValue;
  bool withBar;
  // When true, the File bar's first control begins a group, which moves the expected entries to
  // the top.
  bool fileBeginsWithGroup;
  Lines entries;
  std::string_view bar;
};

// Prints only the case id, so gtest reports the case by name.
void PrintTo(const NewEntryCase& c, std::ostream* os) {
  *os << c.id;
}

class KnobworkDesignTimeNewEntry : public MenusFixture,
                                   public ::testing::WithParamInterface<NewEntryCase> {};

// Before the first group line (Save), the new-template entry beginning a group of its own.
const Lines kInstalled = {"4 New Qarn Template... group face 10", "5 New Qarn Workbook... face 12"};
// With the bar deleted, the entries come without faces and without the trailing dots of the
// captions above.
const Lines kInstalledWithoutBar = {"4 New Qarn Template group", "5 New Qarn Workbook"};
// Right after Excel's New.
const Lines kNotInstalled = {"2 New Workbook from Qarn... face 12"};
// When not installed, only the new-workbook entry is added, at position 2.
const Lines kNotInstalledWithoutBar = {"2 New Workbook from Qarn..."};
constexpr std::string_view kBarEnabled = "10+ 12+ 16+ 17+ 18+ shown";
// With value "0", only button 12 remains on the bar, enabled and shown.
constexpr std::string_view kBarLeftTo12 = "12+ shown";

// Value "0" gives the not-installed layout. Values "1" to "3" and no value at all give the
// installed one, with and without the bar.
const NewEntryCase kNewEntryCases[] = {
    {"Value0", "0", true, false, kNotInstalled, kBarLeftTo12},
    {"Value1", "1", true, false, kInstalled, kBarEnabled},
    {"Value2", "2", true, false, kInstalled, kBarEnabled},
    {"Value3", "3", true, false, kInstalled, kBarEnabled},
    {"NoValue", std::nullopt, true, false, kInstalled, kBarEnabled},
    {"Value0WithoutBar", "0", false, false, kNotInstalledWithoutBar, "missing"},
    {"Value1WithoutBar", "1", false, false, kInstalledWithoutBar, "missing"},
    {"Value2WithoutBar", "2", false, false, kInstalledWithoutBar, "missing"},
    {"Value3WithoutBar", "3", false, false, kInstalledWithoutBar, "missing"},
    {"NoValueWithoutBar", std::nullopt, false, false, kInstalledWithoutBar, "missing"},
    {"FileBeginsWithGroup",
     "1",
     true,
     true,
     {"1 New Qarn Template... group face 10", "2 New Qarn Workbook... face 12"},
     kBarEnabled},
};

TEST_P(KnobworkDesignTimeNewEntry, PutsTheEntriesInTheFileMenu) {
  const NewEntryCase& c = GetParam();
  SetDesignerValue(c.designerValue);
  // Disables and hides the bar first, so the case shows what NewQarnEntry restores.
  DisableNewTemplateBar();
  if (!c.withBar) DeleteNewTemplateBar();
  // Making File's first control a group line puts the entries at positions 1 and 2, before it.
  if (c.fileBeginsWithGroup) NamedBar(kFileBar)->Controls()->Item(1)->SetBeginGroup(true);

  typed.NewQarnEntry(excel);
  EXPECT_EQ(FileEntries(), c.entries);
  EXPECT_EQ(NewTemplateBarState(), c.bar);
}

// Names each instantiation by its id, so a failure shows which row broke.
INSTANTIATE_TEST_SUITE_P(Cases, KnobworkDesignTimeNewEntry, ::testing::ValuesIn(kNewEntryCases),
                         [](const auto& info) { return std::string(info.param.id); });

class KnobworkDesignTimeMenusTest : public MenusFixture {
 protected:
  // Knobwork's entries of design time, as "<menu>: <caption> xN" for each, to count sets.
  Lines EntryCounts() {
    // Counts the controls with that exact caption and returns e.g. "caption x2". Two sets of
    // entries then show up as a count rather than being merged.
    const auto count = [&](const office::CommandBarControls& controls, long caption) {
      long n = 0;
      for (const ControlRef& control : controls.Items())
        if (control->Caption() == Caption(caption)) ++n;
      return Caption(caption) + " x" + std::to_string(n);
    };
    const auto cell = NamedBar(kCellBar)->Controls();
    return {count(*cell, prestow::kFilterCellEntry),
            count(*cell, prestow::kFieldProperties),
            count(*Menu(kFileMenuId)->Controls(), prestow::kTemplatePropertiesEntry),
            count(*Menu(kInsertMenuId)->Controls(), prestow::kInsertFieldsEntry),
            count(*Menu(kInsertMenuId)->Controls(), prestow::kInsertWizardEntry),
            count(*Menu(kToolsMenuId)->Controls(), prestow::kToolsSubmenu)};
  }
};

TEST_F(KnobworkDesignTimeMenusTest, NewEntryThenDesignTimeGiveEveryEntryAtItsPlace) {
  TemplateWorkbook(true, true);
  // Shows the runtime toolbar first, so the test can see that QarnStandalone hides it.
  AddInBar(kRuntimeToolbar)->SetVisible(true);
  typed.NewQarnEntry(excel);
  typed.QarnStandalone(excel);

  // File: the new entries before Save; the properties entry just above the recently used files.
  EXPECT_EQ(FileEntries(),
            (Lines{"4 New Qarn Template... group face 10", "5 New Qarn Workbook... face 12",
                   "17 Qarn Template Properties..."}));
  // The properties entry sits at 17, between File Properties at 16 and the recent-file list at 18.
  EXPECT_EQ(Menu(kFileMenuId)->Controls()->Item(16)->Id(), kFilePropertiesId);
  EXPECT_EQ(Menu(kFileMenuId)->Controls()->Item(18)->Id(), kRecentFileId);
  // Insert: before its first group line (Symbol); Tools: before its last one (Customize).
  EXPECT_EQ(MenuEntries(kInsertMenuId),
            (Lines{"6 Qarn Fields... group face 20", "7 Qarn Fields Wizard... face 22"}));
  // Symbol moves to 8, right after the two new Insert entries at 6 and 7.
  EXPECT_EQ(Menu(kInsertMenuId)->Controls()->Item(8)->Caption(), "&Symbol...");
  EXPECT_EQ(MenuEntries(kToolsMenuId), (Lines{"10 Qarn menu"}));
  EXPECT_EQ(Menu(kToolsMenuId)->Controls()->Item(11)->Caption(), "&Customize...");
  const auto submenu = office::AsPopup(Menu(kToolsMenuId)->Controls()->Item(10));
  EXPECT_EQ(submenu->Tag(), "Qarn");
  EXPECT_EQ(Entries(*submenu->Controls()),
            (Lines{"1 Filter Qarn Data... face 33", "2 Test Template in Excel group face 38",
                   "3 Test Template in Qarn face 37", "4 Publish Template... face 40"}));
  // "Cell": at its end.
  const auto cell = NamedBar(kCellBar)->Controls();
  const Lines cellEntries = Entries(*cell);
  // The two "Cell" entries are the bar's last two controls, whatever its count is.
  EXPECT_EQ(cellEntries,
            (Lines{std::to_string(cell->Count() - 1) + " Qarn Filter... group face 33",
                   std::to_string(cell->Count()) + " Qarn Field Properties... face 23"}));

  EXPECT_EQ(AddInBarState(kDesignToolbar, {20, 22}), "20+ 22+ shown");
  EXPECT_EQ(AddInBarState(kRuntimeToolbar, {}), "hidden");
  // Every design toolbar button's macro must start with the short "AddInCode." name.
  for (const ControlRef& button : AddInBar(kDesignToolbar)->Controls()->Items())
    EXPECT_TRUE(button->OnAction().starts_with("AddInCode.")) << "shortened";
}

TEST_F(KnobworkDesignTimeMenusTest, InsertAndToolsMenusWithoutGroupLinesGetTheEntriesAtTheirEnd) {
  TemplateWorkbook(true, true);
  for (long id : {kInsertMenuId, kToolsMenuId})
    for (const ControlRef& control : Menu(id)->Controls()->Items()) control->SetBeginGroup(false);
  const long insertCount = Menu(kInsertMenuId)->Controls()->Count();
  const long toolsCount = Menu(kToolsMenuId)->Controls()->Count();
  typed.QarnStandalone(excel);
  // Counts taken before the call put the entries at count + 1 and count + 2. For example, with 10
  // controls they land at 11 and 12.
  EXPECT_EQ(MenuEntries(kInsertMenuId),
            (Lines{std::to_string(insertCount + 1) + " Qarn Fields... group face 20",
                   std::to_string(insertCount + 2) + " Qarn Fields Wizard... face 22"}));
  EXPECT_EQ(MenuEntries(kToolsMenuId), (Lines{std::to_string(toolsCount + 1) + " Qarn menu"}));
}

TEST_F(KnobworkDesignTimeMenusTest, TheFilterAndPublishButtonsFollowTheActiveWorkbooksNames) {
  // Runs without a Name and then with one, so both the disabled and the enabled result are seen on
  // the same bar.
  for (const bool withName : {false, true}) {
    SCOPED_TRACE(withName ? "a Name" : "no Name");
    TemplateWorkbook(true, true, withName);
    typed.QarnStandalone(excel);
    EXPECT_EQ(AddInBarState(kDesignToolbar, {33, 40}),
              withName ? "33+ 40+ shown" : "33- 40- shown");
    // Removes the entries and closes the workbook, so the next round starts from a new active
    // template.
    typed.RemoveQarnStandalone(excel);
    excel->ActiveWorkbook()->Close(false);
  }
}

TEST_F(KnobworkDesignTimeMenusTest, EachRemovingMemberTakesOneSetAway) {
  TemplateWorkbook(true, true);
  typed.QarnStandalone(excel);
  // Calling twice adds a second full set, which the counts show as x2.
  typed.QarnStandalone(excel);
  EXPECT_EQ(EntryCounts(), (Lines{"Qarn Filter... x2", "Qarn Field Properties... x2",
                                  "Qarn Template Properties... x2", "Qarn Fields... x2",
                                  "Qarn Fields Wizard... x2", "Qarn x2"}));
  typed.RemoveQarnStandalone(excel);
  EXPECT_EQ(EntryCounts(), (Lines{"Qarn Filter... x1", "Qarn Field Properties... x1",
                                  "Qarn Template Properties... x1", "Qarn Fields... x1",
                                  "Qarn Fields Wizard... x1", "Qarn x1"}));
  // After one removal one set stays, but every design toolbar button is disabled and the bar is
  // hidden.
  EXPECT_EQ(AddInBarState(kDesignToolbar, {20, 22, 23, 33, 37, 38, 40}),
            "20- 22- 23- 33- 37- 38- 40- hidden");
}

TEST_F(KnobworkDesignTimeMenusTest, RemovingTheNewEntriesFindsTheOnlyEntryAndThoseMadeWithoutBar) {
  // With value "0", only the new-workbook entry exists, and removing it must still find it.
  SetDesignerValue("0");
  typed.NewQarnEntry(excel);
  typed.RemoveNewQarnEntry(excel);
  EXPECT_EQ(FileEntries(), Lines{});
  EXPECT_EQ(NewTemplateBarState(), "12- hidden");

  // The user's own control of the same caption is not Knobwork's.
  const auto own = NamedBar(kFileBar)->Controls()->Add(Variant(office::msoControlButton));
  // Gives the user's control the new-template caption with its own macro. Removal must tell it
  // apart by its macro, not its caption.
  own->SetCaption(Caption(prestow::kNewTemplateButton));
  own->SetOnAction("Personal.NewTemplate");
  SetDesignerValue("1");
  DeleteNewTemplateBar();
  typed.NewQarnEntry(excel);
  EXPECT_EQ(FileEntries(), kInstalledWithoutBar);
  typed.RemoveNewQarnEntry(excel);
  EXPECT_EQ(FileEntries(), Lines{});
  // The File bar's control of that caption is still the user's, with its macro unchanged.
  EXPECT_EQ(NamedBar(kFileBar)->Controls()->Item(Caption(prestow::kNewTemplateButton))->OnAction(),
            "Personal.NewTemplate");
}

TEST_F(KnobworkDesignTimeMenusTest, WithoutTheDesignBarNoOtherBarIsChanged) {
  OpenErpSession();  // the test controls cannot be set, so the usage is read again
  TemplateWorkbook(true, true);
  typed.NewQarnEntry(excel);  // the bar being worked on is "File" now
  // Gives File's first control a personal macro. Without the design bar, QarnStandalone must leave
  // that macro as it is.
  const auto fileControl = NamedBar(kFileBar)->Controls()->Item(1);
  fileControl->SetOnAction("Personal.xls!Module.New");
  AddInBar(kDesignToolbar)->Delete();
  AddInBar(kRuntimeToolbar)->SetVisible(true);

  EXPECT_NO_THROW(typed.QarnStandalone(excel));
  EXPECT_EQ(fileControl->OnAction(), "Personal.xls!Module.New");
  EXPECT_EQ(AddInBarState(kRuntimeToolbar, {}), "hidden");
  // The Insert entries are still added, only without faces.
  EXPECT_EQ(MenuEntries(kInsertMenuId),
            (Lines{"6 Qarn Fields... group", "7 Qarn Fields Wizard..."}))
      << "set up without faces";
  EXPECT_NO_THROW(typed.RemoveQarnStandalone(excel));
  EXPECT_EQ(MenuEntries(kInsertMenuId), Lines{});
}

TEST_F(KnobworkDesignTimeMenusTest, TheUsersClipboardTextComesBack) {
  TemplateWorkbook(true, true);
  platform::forms::Clipboard clipboard(machine().clipboard());
  clipboard.SetText("the user's text");
  typed.QarnStandalone(excel);
  EXPECT_EQ(clipboard.GetText(), "the user's text");
}

TEST_F(KnobworkDesignTimeMenusTest, TheCellEntriesFollowWhetherTheActiveCellHasAName) {
  TemplateWorkbook(true, true);  // A1 is named
  typed.QarnStandalone(excel);
  const auto cellEntry = [&](long caption) {
    return Control(*NamedBar(kCellBar), Caption(caption));
  };
  const auto states = [&] {
    return std::string(cellEntry(prestow::kFilterCellEntry)->Enabled() ? "32+ " : "32- ") +
           (cellEntry(prestow::kFieldProperties)->Enabled() ? "23+ " : "23- ") +
           (AddInButton(kDesignToolbar, prestow::kFieldProperties)->Enabled() ? "bar 23+"
                                                                              : "bar 23-");
  };
  for (const std::string_view address : {"A1", "B2"}) {
    SCOPED_TRACE(address);
    const bool named = address == "A1";
    for (long caption : {prestow::kFilterCellEntry, prestow::kFieldProperties})
      cellEntry(caption)->SetEnabled(!named);
    AddInButton(kDesignToolbar, prestow::kFieldProperties)->SetEnabled(!named);

    typed.SetPopupMenuControls(excel, excel->Range(address));
    EXPECT_EQ(states(), named ? "32+ 23+ bar 23+" : "32- 23- bar 23-");
    // Spoils only the field-properties entry. The second call reads the filter entry alone, finds
    // it right and changes nothing.
    cellEntry(prestow::kFieldProperties)->SetEnabled(!named);
    typed.SetPopupMenuControls(excel, excel->Range(address));
    EXPECT_EQ(states(), named ? "32+ 23- bar 23+" : "32- 23+ bar 23-")
        << "only the filter entry is read; it is as it should be, so nothing changes";
  }
  cellEntry(prestow::kFilterCellEntry)->SetEnabled(true);
  // A null range counts as a cell without a Name, so the call disables all three.
  EXPECT_NO_THROW(typed.SetPopupMenuControls(excel, nullptr));
  EXPECT_EQ(states(), "32- 23- bar 23-") << "no cell carries no Name";
}

}  // namespace
}  // namespace addin
