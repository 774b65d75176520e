// Runtime mode: the runtime bar's buttons, the Data menu's entries and the test workbook's bar as a
// runtime workbook's properties and the installation allow them, leaving runtime mode, and the undo
// and delete-toggle states.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "addin/Captions.h"
#include "common/RegistryValues.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/forms/Clipboard.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBars.h"
#include "tests/addin/ContactFixture.h"
#include "tests/support/Errors.h"
#include "tests/support/RuntimeWorkbooks.h"

namespace addin {
namespace {

namespace office = platform::office;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::ErrorNumberOf;
using testing_support::RuntimeMarkers;
using testing_support::RuntimeWorkbook;

// The captions by which the tests find the runtime controls on the bars and menus.
constexpr std::string_view kSave = "Save to Qarn";
constexpr std::string_view kRetrieve = "Retrieve Qarn Data";
constexpr std::string_view kUndo = "Undo Retrieve";
constexpr std::string_view kToggle = "Mark Rows for Deletion";
constexpr std::string_view kTestBar = "Qarn Test Workbook";
constexpr std::string_view kFileEntry = "Back to the Qarn Template";

class KnobworkRuntimeTest : public ContactFixture {
 protected:
  KnobworkRuntimeTest() {
    RegisterLanguage("20");
    contact = NewContact();
  }

  std::shared_ptr<office::CommandBars> Bars() { return excel->CommandBars(); }
  std::shared_ptr<office::CommandBar> Runtime() { return Bars()->Item("Qarn Runtime"); }
  // The Data popup is found on the worksheet menu bar by its id, not its caption, and its own
  // command bar is returned.
  std::shared_ptr<office::CommandBar> DataMenu() {
    return office::AsPopup(Bars()
                               ->Item(kWorksheetMenuBar)
                               ->FindControl(Variant(), Variant(kDataMenuId))
                               .Shared())
        ->CommandBar();
  }
  // The runtime bar's four buttons, "+" enabled, "-" disabled, in the order save, retrieve, undo,
  // delete toggle.
  std::string Buttons() {
    std::string states;
    for (auto caption : {kSave, kRetrieve, kUndo, kToggle})
      states += Runtime()->Controls()->Item(caption)->Enabled() ? '+' : '-';
    return states;
  }
  // A bar's controls of those captions in order, "|" in front of one that begins a group.
  static std::vector<std::string> Entries(office::CommandBar& bar,
                                          std::vector<std::string_view> captions) {
    std::vector<std::string> entries;
    // Controls with other captions are skipped, so the menu's own entries don't appear in the
    // result.
    for (const auto& control : bar.Controls()->Items())
      if (std::find(captions.begin(), captions.end(), control->Caption()) != captions.end())
        entries.push_back((control->BeginGroup() ? "|" : "") + control->Caption());
    return entries;
  }
  std::vector<std::string> DataEntries() {
    return Entries(*DataMenu(), {kSave, kRetrieve, kUndo, kToggle});
  }
  void SetInstallation(std::string_view value) {
    // The product key is created before the value is written under it. Every call writes the
    // value, empty text included.
    machine().registry().CreateKey(platform::system::Hive::CurrentUser, common::kProductKey);
    common::SetRegistryValue(machine(), common::HKEY_CURRENT_USER, common::kProductKey,
                             common::kInstallationValue, common::kRegSz, Variant(value));
  }
  void Enter() { Typed(contact).QarnStandaloneRuntime(excel); }
  void Leave() { Typed(contact).RemoveQarnStandaloneRuntime(excel); }

  std::shared_ptr<platform::excel::Application> excel = excelFixture.CreateExcel();
  platform::automation::ObjectRef contact;
};

// Each case writes the installation value, makes a runtime workbook with the case's write, read
// and test-template properties, and enters and then leaves runtime mode. All cases share one
// Excel, so each leave must take away what entering added for the next case to start clean.
TEST_F(KnobworkRuntimeTest, TheWorkbooksPropertiesAndTheInstallationChooseButtonsAndEntries) {
  const Variant yes(true), no(false);
  struct Case {
    std::string_view name;
    std::optional<Variant> write, read;
    std::string_view installation;
    std::optional<std::string> testPath;
    std::string buttons;
    std::vector<std::string> entries;
    bool newTemplate = true;
  };
  // With installation "2", save is disabled even though write is true, yet the Data menu still
  // lists Save. A write property of text type, even "False", acts like true. Installation "0"
  // leaves the runtime bar with 4 controls instead of 5.
  const Case cases[] = {
      {"no properties",
       {},
       {},
       "",
       {},
       "++++",
       {"|Save to Qarn", "Retrieve Qarn Data", "Undo Retrieve", "|Mark Rows for Deletion"}},
      {"write false, read true", no, yes, "", {}, "-++-", {"|Retrieve Qarn Data", "Undo Retrieve"}},
      {"write false, read false", no, no, "", {}, "----", {}},
      {"write true, read false",
       yes,
       no,
       "",
       "",
       "+--+",
       {"|Save to Qarn", "|Mark Rows for Deletion"}},
      {"no write-back here",
       yes,
       {},
       "2",
       {},
       "-+++",
       {"|Save to Qarn", "Retrieve Qarn Data", "Undo Retrieve", "|Mark Rows for Deletion"}},
      {"write of text type",
       Variant("False"),
       no,
       "",
       {},
       "+--+",
       {"|Save to Qarn", "|Mark Rows for Deletion"}},
      {"test workbook",
       {},
       no,
       "",
       "C:\\Templates\\Overview.xlt",
       "+--+",
       {"|Save to Qarn", "|Mark Rows for Deletion"}},
      {"no designer (its control stays deleted)", no, no, "0", {}, "----", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetInstallation(c.installation);
    RuntimeWorkbook(*excel, RuntimeMarkers{.writeToQarn = c.write,
                                           .readFromQarn = c.read,
                                           .testFromTemplate = c.testPath});
    Enter();
    EXPECT_EQ(Buttons(), c.buttons);
    EXPECT_EQ(DataEntries(), c.entries);
    // &Table... is found the count of added entries past position 6, so the entries went in ahead
    // of it.
    if (!c.entries.empty()) {
      EXPECT_EQ(DataMenu()->Controls()->Item(static_cast<long>(c.entries.size()) + 6)->Caption(),
                "&Table...")
          << "the block goes before the first group of the menu";
    }
    // A test path that is present but empty, as in the write-true case, makes neither the test bar
    // nor the File entry.
    EXPECT_EQ(HasBar(*excel, kTestBar), c.testPath && !c.testPath->empty());
    EXPECT_EQ(Entries(*Bars()->Item(kFileBar), {kFileEntry}).size(),
              c.testPath && !c.testPath->empty() ? 1u : 0u);
    EXPECT_TRUE(Runtime()->Visible());
    EXPECT_EQ(Runtime()->Controls()->Count(), c.newTemplate ? 5 : 4);
    // The same Excel goes on to the next case, so leaving must disable the buttons, hide the bar
    // and remove every entry and the test bar.
    Leave();
    EXPECT_EQ(Buttons(), "----");
    EXPECT_FALSE(Runtime()->Visible());
    EXPECT_THAT(DataEntries(), IsEmpty());
    EXPECT_FALSE(HasBar(*excel, kTestBar));
  }
}

// The Data menu's entries get the faces and macros of the runtime bar's buttons. Entering must
// leave the user's clipboard text as it was.
TEST_F(KnobworkRuntimeTest, EntriesTakeTheButtonsFacesAndTheClipboardComesBack) {
  platform::forms::Clipboard(machine().clipboard()).SetText("the user's text");
  RuntimeWorkbook(*excel, {});
  Enter();
  const auto save = office::AsButton(DataMenu()->Controls()->Item(kSave));
  EXPECT_EQ(save->Face(), "QarnBaseAddin.xla:41");
  EXPECT_EQ(save->OnAction(), "AddInCode.SaveToQarn");
  EXPECT_EQ(DataMenu()->Controls()->Item(kToggle)->OnAction(), "AddInCode.ToggleDeleteRecords");
  EXPECT_EQ(platform::forms::Clipboard(machine().clipboard()).GetText(), "the user's text");
}

TEST_F(KnobworkRuntimeTest, ATestWorkbookGetsAFloatingBarAndAFileEntryBackToItsTemplate) {
  RuntimeWorkbook(*excel, {.testFromTemplate = "C:\\Templates\\Overview.xlt"});
  Enter();
  // The test bar floats and its docking can't be changed. Both of its buttons show captions only,
  // with no face, and each one begins a group.
  const auto bar = Bars()->Item(kTestBar);
  EXPECT_TRUE(bar->Visible());
  EXPECT_EQ(bar->Position(), office::msoBarFloating);
  EXPECT_EQ(bar->Protection(), office::msoBarNoChangeDock);
  std::vector<std::string> buttons;
  for (const auto& control : bar->Controls()->Items()) {
    const auto button = office::AsButton(control);
    buttons.push_back(control->Caption() + " " + control->OnAction() +
                      (control->BeginGroup() ? " group" : "") +
                      (button->Style() == office::msoButtonCaption ? " caption" : "") +
                      (button->Face().empty() ? "" : " face"));
  }
  EXPECT_THAT(buttons, ElementsAre("Back to the Template AddIncode.GoToTemplate group caption",
                                   "Copy Column Widths to the Template "
                                   "AddIncode.CopyColumnWidthsToTemplate group caption"));
  const auto file = Bars()->Item(kFileBar)->Controls();
  const auto entry = office::AsButton(file->Item(kFileEntry));
  EXPECT_EQ(entry->Index(), 4) << "before Save, the File menu's first group";
  EXPECT_EQ(entry->OnAction(), "AddIncode.GoToTemplate");
  EXPECT_TRUE(entry->BeginGroup());
  EXPECT_EQ(entry->Style(), office::msoButtonCaption);

  // After Quit a new Excel still has the File entry, while asking for the test bar raises error 5.
  excel->Quit();
  const auto next = excelFixture.CreateExcel();
  EXPECT_EQ(next->CommandBars()->Item(kFileBar)->Controls()->Item(kFileEntry)->Index(), 4)
      << "the File entry is the user's";
  EXPECT_EQ(ErrorNumberOf([&] { next->CommandBars()->Item(kTestBar); }), 5)
      << "the bar was temporary";
}

// With every group line cleared no first group is found. The four Data entries then end the Data
// menu, from Save at Count - 3 to the toggle at Count, and the File entry ends the File menu.
TEST_F(KnobworkRuntimeTest, MenusWithoutAGroupLineGetTheEntriesAtTheirEnd) {
  for (const auto& control : DataMenu()->Controls()->Items()) control->SetBeginGroup(false);
  for (const auto& control : Bars()->Item(kFileBar)->Controls()->Items())
    control->SetBeginGroup(false);
  RuntimeWorkbook(*excel, {.testFromTemplate = "C:\\Templates\\Overview.xlt"});
  Enter();
  const auto data = DataMenu()->Controls();
  EXPECT_EQ(data->Item(data->Count() - 3)->Caption(), kSave);
  EXPECT_EQ(data->Item(data->Count())->Caption(), kToggle);
  const auto file = Bars()->Item(kFileBar)->Controls();
  EXPECT_EQ(file->Item(file->Count())->Caption(), kFileEntry);
}

// Entering cuts an OnAction at its first bang only: "A!B!C" becomes "B!C", and a macro name
// without a bang stays as it is.
TEST_F(KnobworkRuntimeTest, WorkbookQualifiedMacrosOfTheRuntimeBarAreShortened) {
  const auto controls = Runtime()->Controls();
  controls->Item(kRetrieve)->SetOnAction("QarnBaseAddin.xla!AddInCode.RetrieveData");
  controls->Item(kUndo)->SetOnAction("A!B!C");
  controls->Item(kToggle)->SetOnAction("NoWorkbook");
  RuntimeWorkbook(*excel, {});
  Enter();
  EXPECT_EQ(controls->Item(kRetrieve)->OnAction(), "AddInCode.RetrieveData");
  EXPECT_EQ(controls->Item(kUndo)->OnAction(), "B!C");
  EXPECT_EQ(controls->Item(kToggle)->OnAction(), "NoWorkbook");
}

// Each Enter adds the four Data entries and the File entry again, giving 8 and 2. The test bar is
// made only once, with its two buttons. One Leave takes away one set of entries and deletes the
// test bar.
TEST_F(KnobworkRuntimeTest, EnteringTwiceAddsTheEntriesTwiceAndOneLeaveTakesOneOfEach) {
  RuntimeWorkbook(*excel, {.testFromTemplate = "C:\\Templates\\Overview.xlt"});
  Enter();
  Enter();
  EXPECT_EQ(DataEntries().size(), 8u);
  EXPECT_EQ(Entries(*Bars()->Item(kFileBar), {kFileEntry}).size(), 2u);
  long testBars = 0;
  for (const auto& bar : Bars()->Items()) testBars += bar->Name() == kTestBar;
  EXPECT_EQ(testBars, 1);
  EXPECT_EQ(Bars()->Item(kTestBar)->Controls()->Count(), 2) << "the runtime bar took nothing";
  Leave();
  EXPECT_THAT(DataEntries(), ElementsAre("|Save to Qarn", "Retrieve Qarn Data", "Undo Retrieve",
                                         "|Mark Rows for Deletion"));
  EXPECT_EQ(Entries(*Bars()->Item(kFileBar), {kFileEntry}).size(), 1u);
  EXPECT_FALSE(HasBar(*excel, kTestBar));
}

class KnobworkRuntimeStatesTest : public KnobworkRuntimeTest {
 protected:
  // Every test here starts in runtime mode, with a workbook that has no properties.
  KnobworkRuntimeStatesTest() {
    RuntimeWorkbook(*excel, {});
    Enter();
  }
  // Enabled and state of a control of the Data menu and of the runtime bar, "+0" or "-1" ...
  std::string Of(std::string_view caption) {
    std::string text;
    for (const auto& bar : {DataMenu(), Runtime()}) {
      const auto button = office::AsButton(bar->Controls()->Item(caption));
      // msoButtonDown is -1 and msoButtonUp is 0, so the negated state reads 1 for down and 0 for
      // up: "+1" means enabled and down.
      text += (button->Enabled() ? "+" : "-") + std::to_string(-button->State()) + " ";
    }
    return text;
  }
  // The arguments after the two handle flags are the toggle's enabled flag, its state and an undo
  // result. The call writes the sixth argument back, and Disable returns it as a bool when it was
  // given, or false otherwise.
  bool Disable(bool handleDelete, bool handleUndo, std::vector<Variant> more = {}) {
    std::vector<Variant> args{Object(excel), Variant(handleDelete), Variant(handleUndo)};
    args.insert(args.end(), more.begin(), more.end());
    Call(contact, "DisableQarnStandaloneRuntime", args);
    return args.size() > 5 && args[5].AsBool();
  }
};

TEST_F(KnobworkRuntimeStatesTest, TheUndoEntriesFollowTheBackupSheetsHiddenOnesIncluded) {
  // absent is passed in place of the enabled and state arguments, which these cases leave unset.
  const Variant absent;
  const struct {
    std::string_view sheet;
    bool expected;
  } cases[] = {
      {"Qarn Duplicate of Customers", true},
      {"qarn duplicate of Customers", false},
      {"Qarn Duplicate ofCustomers", false},
  };
  // The undo result is seeded with the opposite of the expected value, so a match shows that the
  // call set it. Only the exact prefix "Qarn Duplicate of " counts, case and spaces included. The
  // backup is hidden first, to show that hidden sheets count.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheet);
    const auto book = RuntimeWorkbook(*excel, {.sheets = {"Customers", std::string(c.sheet)}});
    book->Worksheets()->Item(2)->SetVisible(Variant(platform::excel::xlSheetHidden));
    EXPECT_EQ(Disable(false, true, {absent, absent, Variant(!c.expected)}), c.expected);
    EXPECT_EQ(Of(kUndo), c.expected ? "+0 +0 " : "-0 -0 ");
  }
  // Once every workbook is closed there is no active workbook, and the undo result comes back
  // false.
  for (const auto& book : excel->Workbooks()->Items()) book->Close(false);
  EXPECT_FALSE(Disable(false, true, {absent, absent, Variant(true)}))
      << "no active workbook: nothing to undo";
  EXPECT_EQ(Of(kUndo), "-0 -0 ");
}

TEST_F(KnobworkRuntimeStatesTest, TheDeleteToggleTakesTheCallersStateAndLeftOutArgumentsDisableIt) {
  Disable(true, false, {Variant(true), Variant(office::msoButtonDown)});
  EXPECT_EQ(Of(kToggle), "+1 +1 ");
  // A state of 7 leaves the toggle down from the call before, while its Enabled becomes false.
  Disable(true, false, {Variant(false), Variant(7L)});
  EXPECT_EQ(Of(kToggle), "-1 -1 ") << "Office refuses the state; Enabled is still set";
  Disable(true, false);
  EXPECT_EQ(Of(kToggle), "-0 -0 ");

  Disable(true, false, {Variant(true), Variant(office::msoButtonDown)});
  const std::string undo = Of(kUndo);
  // The toggle keeps its state, and the undo entry is compared with the text read just before.
  Disable(false, false, {Variant(false), Variant(office::msoButtonUp), Variant(false)});
  EXPECT_EQ(Of(kToggle), "+1 +1 ") << "both handle flags false: nothing changes";
  EXPECT_EQ(Of(kUndo), undo);
}

TEST_F(KnobworkRuntimeStatesTest, WithoutADataMenuTheRuntimeBarIsStillSet) {
  // The Data menu is deleted first, so only the runtime bar is there to be set, and leaving still
  // disables every runtime button.
  Bars()->Item(kWorksheetMenuBar)->FindControl(Variant(), Variant(kDataMenuId))->Delete();
  Disable(true, false, {Variant(true), Variant(office::msoButtonDown)});
  EXPECT_EQ(office::AsButton(Runtime()->Controls()->Item(kToggle))->State(), office::msoButtonDown);
  Leave();
  EXPECT_EQ(Buttons(), "----");
}

// The markers of a workbook the workbook server retrieved, and the same made by the maker.
class KnobworkRuntimeWorkbookTest : public KnobworkRuntimeTest {
 protected:
  KnobworkRuntimeWorkbookTest() { road.Start(); }

  // Sheets with their visibility, and the rows blocks.
  static std::vector<std::string> Markers(platform::excel::Workbook& book) {
    std::vector<std::string> lines;
    for (const auto& sheet : book.Worksheets()->Items())
      lines.push_back(sheet->Name() +
                      (sheet->Visible() == platform::excel::xlSheetVisible ? "" : " hidden"));
    for (const auto& name : book.Names()->Items())
      if (name->Name().starts_with("QarnRows")) lines.push_back(name->Name() + name->RefersTo());
    return lines;
  }

  testing_support::WorkbookServerRoad road{test, excel};
};

TEST_F(KnobworkRuntimeWorkbookTest, ARetrievedWorkbookEntersRuntimeModeWithItsUndoEnabled) {
  const auto retrieved = road.DemoWorkbook();
  road.Retrieve(retrieved);
  // One block of 4 data rows at row 3 spans rows 3 to 7, matching the retrieved workbook's
  // QarnRows0. Both sheets also get backups, as a retrieve leaves them.
  const auto made = RuntimeWorkbook(*excel, {.sheets = {"Customers", "Summary"},
                                             .backupsOf = {"Customers", "Summary"},
                                             .blocks = {{"Customers", 3, 4}}});
  EXPECT_EQ(Markers(*made), Markers(*retrieved));
  EXPECT_THAT(Markers(*retrieved), ::testing::Contains("QarnRows0=Customers!$3:$7"));

  retrieved->Activate();
  Enter();
  bool undo = false;
  // The last argument is the undo result written back by the call. With handleUndo true it comes
  // back true for the retrieved workbook, which has backup sheets.
  Typed(contact).DisableQarnStandaloneRuntime(excel, false, true, false, office::msoButtonUp, undo);
  EXPECT_TRUE(undo);
  EXPECT_THAT(DataEntries(), ElementsAre("|Save to Qarn", "Retrieve Qarn Data", "Undo Retrieve",
                                         "|Mark Rows for Deletion"));
  EXPECT_TRUE(DataMenu()->Controls()->Item(kUndo)->Enabled());
}

}  // namespace
}  // namespace addin
