// The add-in workbook's macros doing what they stand for on a desktop with Knobwork, the workbook
// server and the designer: the entries Knobwork puts into Excel's menus reach their members when
// clicked, a refresh of a filled workbook fills it as a first retrieve would, and its undo gives
// the first fill back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/conjunctor/Conjunctor.h"
#include "apps/knobwork/Knobwork.h"
#include "apps/marrowby/Marrowby.h"
#include "common/TextLoader.h"
#include "designer/admin/frmNewQarnTemplate.h"
#include "designer/admin/frmPropertiesQarnTemplate.h"
#include "designer/admin/frmPublishQarnTemplate.h"
#include "designer/admin/frmTestQarnTemplate.h"
#include "designer/filter/frmFilterData.h"
#include "designer/select/frmExcelFieldTree.h"
#include "designer/select/frmMain.h"
#include "designer/wizard/wzMain.h"
#include "erp/DIVereve.h"
#include "platform/automation/AutomationError.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBars.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/FileSystem.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/RuntimeWorkbooks.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"

namespace outside {
namespace {

namespace automation = platform::automation;
namespace excel = platform::excel;
namespace forms = platform::forms;
using automation::Variant;
using ::testing::Contains;
using WorkbookRef = std::shared_ptr<excel::Workbook>;

// Everything the add-in's macros reach, installed before Excel starts, so the add-in finds
// Knobwork as Excel opens it.
bool InstallServers(testing_support::TestMachine& test) {
  platform::resources::Install(test.machine());
  test.InstallLanguageLibraries();
  // Registered as the installation registers it, so Knobwork finds its captions at once.
  test.machine().Shell(
      "regsvr32 /s \"" +
      platform::system::JoinPath(test.machine().ProgramFolder(), "lang\\reszdl20.dll") + "\"");
  test.InstallProgramFile("Filecopy.avi");
  knobwork::Install(test.machine());
  marrowby::Install(test.machine());
  conjunctor::Install(test.machine());
  cellbarrow::Install(test.machine());
  return true;
}

class AddInGlueFixture : public ::testing::Test {
 protected:
  static constexpr std::string_view kUndoQuestion = "Undo the last retrieve of ERP data?";

  platform::system::Machine& machine() { return test.machine(); }

  // The demo template's customers grouped by their customer group: the group-by row 3, the
  // label row 4, the record row 5 (the number formatted with four digits), the closing row 6,
  // and a total below the group; the filter cell on Summary left empty, so every customer comes.
  WorkbookRef GroupedWorkbook() {
    auto book = road.Book({"Customers", "Summary"});
    using Road = testing_support::WorkbookServerRoad;
    Road::Put(*book, "Customers", "A1", "Customer overview");
    Road::Put(*book, "Customers", "A3", "Group");
    Road::Put(*book, "Customers", "A4", "Number");
    Road::Put(*book, "Customers", "B4", "Name");
    Road::Put(*book, "Customers", "A8", "Total");
    book->Worksheets()->Item("Customers")->Range("A5")->SetNumberFormat(Variant("0000"));
    Road::Name(*book, "QarnGroup0", "Customers", "3:6");
    Road::Name(*book, "CustomerGroup", "Customers", "B3");
    Road::Name(*book, "CustomerNumber", "Customers", "A5");
    Road::Name(*book, "CustomerName", "Customers", "B5");
    Road::Put(*book, "Summary", "A2", "Customer group");
    Road::Name(*book, "QarnFiltersOnThisCell0", "Summary", "B2");
    return book;
  }

  // The macro as Excel runs it for a control, on the workbook made active.
  Variant Run(const WorkbookRef& book, std::string_view macro) {
    book->Activate();
    return excel->Run("AddInCode." + std::string(macro));
  }
  void Retrieve(const WorkbookRef& book) { Run(book, "RetrieveData"); }
  void Undo(const WorkbookRef& book) {
    user.WillAnswer(forms::vbOK, std::string(kUndoQuestion));
    Run(book, "UndoRetrieveQarnData");
  }

  // The visible sheets cell for cell (value and number format) and the workbook's own Names.
  static std::vector<std::string> Snapshot(excel::Workbook& book) {
    std::vector<std::string> lines;
    for (const auto& sheet : book.Worksheets()->Items()) {
      if (sheet->Visible() != excel::xlSheetVisible) continue;
      lines.push_back("sheet " + sheet->Name());
      for (const auto& cell : sheet->UsedRange()->Items()) {
        const std::string value = automation::CStr(cell->Value());
        const std::string format = automation::CStr(cell->NumberFormat());
        if (!value.empty() || format != "General")
          lines.push_back(cell->Address(false, false) + "=" + value + " [" + format + "]");
      }
    }
    for (const auto& name : book.Names()->Items())
      if (!name->Name().starts_with("'")) lines.push_back(name->Name() + " " + name->RefersTo());
    return lines;
  }

  // A control of one of Excel's menus or bars, by caption ("Tools" then "Qarn": a submenu's).
  std::shared_ptr<platform::office::CommandBarControl> Entry(const std::vector<std::string>& path) {
    auto controls = excel->CommandBars()->Item(path.front())->Controls();
    for (std::size_t i = 1; i + 1 < path.size(); ++i)
      controls = platform::office::AsPopup(controls->Item(path[i]))->Controls();
    return controls->Item(path.back());
  }
  // What Excel does when the user clicks the control: runs its macro.
  void Click(const std::vector<std::string>& path) { excel->Run(Entry(path)->OnAction()); }

  // Whether the designer shows that dialog; the user then closes it.
  template <class Dialog>
  bool Shown() {
    const auto process = machine().RunningProcess(marrowby::kExeName);
    if (!process) return false;
    const auto dialog = forms::FindDefaultInstance<Dialog>(*process);
    if (!dialog || !dialog->IsLoaded()) return false;
    process->RunAtBoundary([&] { dialog->UserClose(); });
    return true;
  }

  void CallContact(std::string_view member) {
    auto contact = machine().classes().CreateObject("Knobwork.Contact");
    std::vector<Variant> args{Variant(automation::ObjectRef(excel))};
    automation::CallByName(contact, member, automation::CallKind::Method, args);
  }

  testing_support::TestMachine test;
  testing_support::ErpFixture erp{machine()};
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(machine());
  bool installed_ = InstallServers(test);
  testing_support::ExcelFixture excelFixture{machine()};
  std::shared_ptr<excel::Application> excel = excelFixture.StartExcel();
  testing_support::WorkbookServerRoad road{test, excel};
};

class AddInGlueEntriesTest : public AddInGlueFixture {};

TEST_F(AddInGlueEntriesTest, ExcelOpeningTheAddInPutsTheFileEntriesInPlaceOnce) {
  const auto count = [&](const std::string& caption) {
    long n = 0;
    for (const auto& control : excel->CommandBars()->Item("File")->Controls()->Items())
      n += control->Caption() == caption;
    return n;
  };
  EXPECT_EQ(count("New Qarn Template..."), 1);
  EXPECT_EQ(count("New Qarn Workbook..."), 1);
  EXPECT_EQ(Entry({"File", "New Qarn Workbook..."})->OnAction(), "AddInCode.NewQarnSpreadsheet");

  excel->Quit();
  excel = excelFixture.StartExcel();
  EXPECT_EQ(count("New Qarn Template..."), 1) << "a second Excel keeps one set";
  EXPECT_EQ(count("New Qarn Workbook..."), 1);
  EXPECT_TRUE(excelFixture.addIn().runs().empty()) << "Excel's own run of Auto_Open is no Run";
}

// The runtime entries, clicked in turn on one workbook made from the template, as a user goes.
TEST_F(AddInGlueEntriesTest, EachRuntimeEntryRunsItsMember) {
  auto book = GroupedWorkbook();
  CallContact("QarnStandaloneRuntime");
  const auto sheet = [&] { return book->Worksheets()->Item("Customers"); };
  const auto hasSheet = [&](std::string_view name) {
    for (const auto& s : book->Worksheets()->Items())
      if (s->Name() == name) return true;
    return false;
  };
  const struct {
    const char* entry;
    const char* member;
    std::function<void()> before;
    std::function<void()> effect;
  } rows[] = {
      {"Retrieve Qarn Data",
       "the server's RetrieveData",
       {},
       [&] {
         EXPECT_TRUE(hasSheet("Qarn Duplicate of Customers"));
         EXPECT_EQ(automation::CStr(sheet()->Range("A5")->Value()), "1003") << "group A first";
       }},
      {"Mark Rows for Deletion", "Knobwork's ToggleDeleteRecords",
       [&] { sheet()->Rows(5)->Select(); },
       [&] {
         EXPECT_THAT(sheet()->Rows(5)->Name()->Name(), ::testing::StartsWith("QarnDestroy"));
       }},
      {"Save to Qarn", "the server's SaveQarnRelatedData",
       [&] {
         user.OnModal("frmDisclaimer", [](forms::Form& form) {
           form.Controls<forms::CommandButton>("cmdDisagree").UserClick();
         });
       },
       [&] { EXPECT_THAT(user.ModalForms(), Contains("frmDisclaimer")); }},
      {"Undo Retrieve", "the server's UndoRetrieveData",
       [&] { user.WillAnswer(forms::vbOK, std::string(kUndoQuestion)); },
       [&] {
         EXPECT_FALSE(hasSheet("Qarn Duplicate of Customers"));
         EXPECT_EQ(automation::CStr(sheet()->Range("A5")->Value()), "");
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.member);
    if (row.before) row.before();
    Click({"Data", row.entry});
    row.effect();
  }
}

TEST_F(AddInGlueEntriesTest, TheNewWorkbookEntryOpensKnobworksDialog) {
  user.OnModal("frmNewQarnSpreadsheet", [](forms::Form& form) {
    form.Controls<forms::CommandButton>("cmdCancel").UserClick();
  });
  Click({"File", "New Qarn Workbook..."});
  EXPECT_THAT(user.ModalForms(), Contains("frmNewQarnSpreadsheet"));
  EXPECT_EQ(excelFixture.addIn().RunNames(),
            (std::vector<std::string>{"AddInCode.NewQarnSpreadsheet", "AddInCode.SetIgnoreEvents",
                                      "AddInCode.SetIgnoreEvents"}));
  EXPECT_TRUE(excel->EnableEvents()) << "the add-in heeds events again";
}

// The design-time entries open the designer's dialogs for the active workbook and cell; the
// template's test entries hand it to the designer or make a test workbook from it, whose buttons
// lead back to the template.
TEST_F(AddInGlueEntriesTest, EachDesignEntryOpensItsDialog) {
  auto book = GroupedWorkbook();
  // The template as the designer has it open: under its own name, which the ERP knows.
  const std::string name(erpsim::kDemoExcelTemplate);
  const std::string path = machine().UserTemplatesFolder() + "\\" + name;
  machine().files().CreateFolders(machine().UserTemplatesFolder());
  // A template names no template of its own: the workbooks made from it do.
  book->CustomDocumentProperties()->Item("Template")->Delete();
  book->SaveAs(path);
  book->Worksheets()->Item("Customers")->Range("A5")->Select();
  // The design-time mode reads the template from the ERP over the session that Knobwork's ERP
  // members open.
  auto& knobworkProcess = *knobwork::KnobworkProcess(machine());
  ASSERT_TRUE(erp::DIVereve::EnsureErpSession(knobworkProcess));
  CallContact("QarnStandalone");

  // The test entries close the template: each finds it open again, as the user would.
  const auto reopen = [&] { excel->Workbooks()->Open(path, true)->Activate(); };
  const auto width = [](const WorkbookRef& workbook) {
    return automation::CDbl(workbook->Worksheets()->Item(1)->Columns(2)->ColumnWidth());
  };
  // A button of the bar a test workbook brings.
  const auto testBarButton = [&](std::string caption) {
    return std::vector<std::string>{common::GetResourceString(knobworkProcess, 250),
                                    std::move(caption)};
  };
  WorkbookRef testBook;
  std::string testName;
  const struct {
    std::vector<std::string> entry;
    const char* what;
    std::function<void()> before;
    std::function<bool()> effect;
  } rows[] = {
      {{"Insert", "Qarn Fields..."},
       "frmMain",
       {},
       [&] { return Shown<designer::select::frmMain>(); }},
      {{"Insert", "Qarn Fields Wizard..."},
       "wzMain",
       {},
       [&] { return Shown<designer::wizard::wzMain>(); }},
      {{"Cell", "Qarn Filter..."},
       "frmFilterData",
       {},
       [&] { return Shown<designer::filter::frmFilterData>(); }},
      {{"Cell", "Qarn Field Properties..."},
       "frmExcelFieldTree",
       {},
       [&] { return Shown<designer::select::frmExcelFieldTree>(); }},
      {{"File", "Qarn Template Properties..."},
       "frmPropertiesQarnTemplate",
       {},
       [&] { return Shown<designer::admin::frmPropertiesQarnTemplate>(); }},
      {{"File", "New Qarn Template..."},
       "frmNewQarnTemplate",
       {},
       [&] { return Shown<designer::admin::frmNewQarnTemplate>(); }},
      {{"Tools", "Qarn", "Test Template in Qarn"},
       "frmTestQarnTemplate",
       // The design work so far is saved before the template is handed on.
       [&] { user.WillAnswer(forms::vbYes, "Save them before the template is closed"); },
       [&] { return Shown<designer::admin::frmTestQarnTemplate>(); }},
      {{"Tools", "Qarn", "Publish Template..."},
       "frmPublishQarnTemplate",
       reopen,
       [&] { return Shown<designer::admin::frmPublishQarnTemplate>(); }},
      {{"Tools", "Qarn", "Test Template in Excel"},
       "a test workbook in runtime mode",
       [&] {
         reopen();
         user.WillAnswer(forms::vbNo);  // no retrieve into the test workbook
       },
       [&] {
         testBook = excel->ActiveWorkbook().Shared();
         testName = testBook->Name();
         return testName != name &&
                automation::CStr(
                    testBook->CustomDocumentProperties()->Item("TestFromTemplate")->Value()) ==
                    path &&
                excel->CommandBars()->Item("Qarn Runtime")->Visible();
       }},
      {testBarButton("Copy Column Widths to the Template"),
       "the template's column widths those of the test workbook",
       [&] {
         testBook->Worksheets()->Item(1)->Range("C1")->SetValue(Variant("wide"));
         testBook->Worksheets()->Item(1)->Columns(2)->SetColumnWidth(17);
       },
       [&] {
         return width(excel->Workbooks()->Item(name)) == 17 &&
                excel->ActiveWorkbook()->Name() == testName;
       }},
      {testBarButton("Back to the Template"),
       "the test workbook closed, the template there",
       {},
       [&] {
         for (const auto& open : excel->Workbooks()->Items())
           if (open->Name() == testName) return false;
         return excel->ActiveWorkbook()->Name() == name;
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.before) row.before();
    Click(row.entry);
    EXPECT_TRUE(row.effect());
  }
}

// With no workbook open the macros hand Nothing on, and each member answers as it does for Nothing.
TEST_F(AddInGlueEntriesTest, WithoutAWorkbookTheMembersAnswer) {
  excel->Workbooks()->Item(1)->Close(false);
  user.WillAnswer(forms::vbOK, "Object variable");
  EXPECT_NO_THROW(excel->Run("AddInCode.RetrieveData")) << "the retrieve says why and ends";
  EXPECT_NO_THROW(excel->Run("AddInCode.UndoRetrieveQarnData")) << "nothing to undo";
  try {
    excel->Run("AddInCode.RemoveQarnGroupExpansion");
    ADD_FAILURE() << "no error";
  } catch (const automation::AutomationError& error) {
    EXPECT_EQ(error.number(), automation::err::kObjectVariableNotSet);
  }
  EXPECT_EQ(user.Boxes().size(), 1u);
}

class AddInGlueRefreshTest : public AddInGlueFixture {};

TEST_F(AddInGlueRefreshTest, ASecondRetrieveFillsAsTheFirstDid) {
  auto once = GroupedWorkbook();
  Retrieve(once);
  auto twice = GroupedWorkbook();
  Retrieve(twice);
  const auto first = Snapshot(*twice);
  Retrieve(twice);

  EXPECT_EQ(Snapshot(*twice), Snapshot(*once));
  EXPECT_EQ(Snapshot(*twice), first);
  EXPECT_GT(once->Names()->Item("QarnGroup0")->RefersToRange()->Rows()->Count(), 4)
      << "the group was filled";

  Undo(twice);
  EXPECT_EQ(Snapshot(*twice), first) << "the undo of the refresh gives the first fill back";
}

TEST_F(AddInGlueRefreshTest, ACollapseChangesNothingItCannotPutBack) {
  auto never = GroupedWorkbook();
  const auto template_ = Snapshot(*never);
  Run(never, "RemoveQarnGroupExpansion");
  EXPECT_EQ(Snapshot(*never), template_) << "a workbook never filled is left alone";

  const struct {
    const char* name;
    std::function<void(excel::Workbook&)> spoil;
    const char* message;
  } cases[] = {
      {"a Name of the user in a filled row",
       [](excel::Workbook& book) {
         testing_support::WorkbookServerRoad::Name(book, "Checked", "Customers", "C9");
       },
       "The Name Checked lies in rows that filling QarnGroup0 inserted"},
      {"rows the user deleted from the group",
       [](excel::Workbook& book) {
         book.CustomDocumentProperties()->Item("QarnGroup0")->SetValue(Variant(400));
       },
       "QarnGroup0 has "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto book = GroupedWorkbook();
    Retrieve(book);
    c.spoil(*book);
    const auto filled = Snapshot(*book);
    try {
      Run(book, "RemoveQarnGroupExpansion");
      ADD_FAILURE() << "no error";
    } catch (const automation::AutomationError& error) {
      EXPECT_EQ(error.number(), 1004);
      EXPECT_THAT(error.description(), ::testing::HasSubstr(c.message));
    }
    EXPECT_EQ(Snapshot(*book), filled);
  }
}

}  // namespace
}  // namespace outside
