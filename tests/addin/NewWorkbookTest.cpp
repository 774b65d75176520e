// A new workbook from a template the ERP publishes: the dialog's list, the download into a folder
// of its own, the workbook and its properties, runtime mode and the retrieve question, and the
// add-in's ignore-events state around it all.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "addin/Captions.h"
#include "addin/General.h"
#include "addin/frmNewQarnSpreadsheet.h"
#include "common/TextLoader.h"
#include "erp/DIVereve.h"
#include "erp/QarnPublish.h"
#include "erpsim/DemoCompany.h"
#include "platform/bridge/OutputObject.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBars.h"
#include "platform/office/DocumentProperties.h"
#include "platform/system/Clock.h"
#include "platform/system/FileSystem.h"
#include "tests/addin/ContactFixture.h"
#include "tests/support/Errors.h"
#include "tests/support/RuntimeWorkbooks.h"

namespace addin {
namespace {

namespace forms = platform::forms;
namespace office = platform::office;
using erpsim::Fault;
using platform::bridge::ProcedureClass;
using testing_support::ErrorNumberOf;
using testing_support::RuntimeMarkers;
using Texts = std::vector<std::string>;

constexpr std::string_view kTemplate = erpsim::kDemoExcelTemplate;
constexpr std::string_view kDialog = "frmNewQarnSpreadsheet";
constexpr std::string_view kToggle = "Mark Rows for Deletion";

const std::string kIgnoreOn = "AddInCode.SetIgnoreEvents(True)";
const std::string kIgnoreOff = "AddInCode.SetIgnoreEvents(False)";
const std::string kRetrieveRun = "AddInCode.RetrieveData()";

class KnobworkNewWorkbookTest : public WorkbookFilesFixture {
 protected:
  KnobworkNewWorkbookTest() {
    excel->SetDefaultFilePath("C:\\Work");
    machine().files().CreateFolders("C:\\Work");
    // The retrieve itself is the workbook server's: here only its run counts.
    excelFixture.addIn().Script("RetrieveData", nullptr);
  }

  std::string Text(long number) { return common::GetResourceString(Knobwork(), number); }

  // The demo's Excel template made from the base template's parts (a row group and named fields)
  // with the markers given, saved in the user's templates folder, recorded there as an
  // administrator records a template's folder, and published through the ERP.
  void PublishTemplate(const RuntimeMarkers& markers) {
    auto book = testing_support::RuntimeWorkbook(*excel, markers);
    book->Names()->Add("QarnGroup0", Variant(book->Worksheets()->Item(1)->Range("3:4")));
    book->Names()->Add("CustomerNumber", Variant(book->Worksheets()->Item(1)->Range("A3")));
    const std::string folder = machine().UserTemplatesFolder();
    machine().files().CreateFolders(folder);
    book->SaveAs(folder + "\\" + std::string(kTemplate));
    book->Close(false);
    erp.database()
        .Prepare("UPDATE templates SET directory = ? WHERE name = ?")
        .Bind(1, folder)
        .Bind(2, std::string(kTemplate))
        .Run();
    ASSERT_TRUE(erp::DIVereve::EnsureErpSession(Knobwork()));
    user.WillAnswer(forms::vbOK, "has been published");
    ASSERT_TRUE(erp::Qarn::PublishTemplate(Knobwork(), std::string(kTemplate), "Customers", 351));
    excelFixture.addIn().ClearRuns();
    erp.log().Clear();
  }

  // The member with the dialog driven by `pick` (nothing: the dialog is closed by its close box).
  void NewWorkbook(std::function<void(frmNewQarnSpreadsheet&)> pick) {
    user.OnModal(std::string(kDialog), [pick](forms::Form& form) {
      if (pick)
        pick(dynamic_cast<frmNewQarnSpreadsheet&>(form));
      else
        form.UserClose();
    });
    typed.NewSpreadsheetSelection(excel);
  }
  static void ChooseFirst(frmNewQarnSpreadsheet& dialog) { dialog.cmdOK.UserClick(); }

  // The add-in's macro runs as Name(arguments).
  Texts Runs() {
    Texts runs;
    for (const auto& run : excelFixture.addIn().runs()) {
      std::string line = run.macro + "(";
      for (std::size_t i = 0; i < run.arguments.size(); ++i)
        line += (i ? ", " : "") + platform::automation::CStr(run.arguments[i]);
      runs.push_back(line + ")");
    }
    return runs;
  }
  std::optional<std::string> Property(std::string_view name) {
    const auto properties = excel->ActiveWorkbook()->CustomDocumentProperties();
    for (const auto& property : properties->Items())
      if (property->Name() == name) return platform::automation::CStr(property->Value());
    return std::nullopt;
  }
  std::shared_ptr<office::CommandBar> Runtime() {
    return excel->CommandBars()->Item("Qarn Runtime");
  }
  bool ToggleEnabled() { return Runtime()->Controls()->Item(kToggle)->Enabled(); }
  // The download folders left in the user's temporary folder.
  Texts TempFolders() { return machine().files().ListFolders(machine().GetTempPathA()); }
  Texts Rows(frmNewQarnSpreadsheet& dialog) {
    Texts rows;
    const auto& items = dialog.lvwNewSpreadsheet.ListItems();
    for (long i = 1; i <= items.Count(); ++i)
      rows.push_back(items.Item(Variant(i)).Text() + "|" + items.Item(Variant(i)).SubItems(1));
    return rows;
  }
  // The texts the ERP answers for 146 instead of its own list.
  void ErpLists(std::vector<Variant> texts) {
    auto table = std::make_shared<platform::bridge::OutputObject>();
    table->SetList("getString_tpubltemplatesAt", {"sizeString_tpubltemplates"}, std::move(texts));
    erp.faults().FailNext(ProcedureClass::MappingManager, 146,
                          Fault::Output("getTpubltemplatesarray", Variant(table)));
  }
};

TEST_F(KnobworkNewWorkbookTest, MakesTheWorkbookFromThePublishedTemplate) {
  PublishTemplate({.writeToQarn = Variant(true), .readFromQarn = Variant(true)});
  const std::string mine = "C:\\Work\\" + std::string(kTemplate);
  machine().files().WriteFile(mine, "the user's own file");
  const auto before = TempFolders();
  dynamic_cast<platform::system::FakeClock&>(machine().clock())
      .SetNow(platform::automation::Date::FromCivil(2001, 3, 7));
  user.WillAnswer(forms::vbNo, Text(150));
  NewWorkbook(ChooseFirst);

  EXPECT_EQ(excel->Workbooks()->Count(), 2);
  EXPECT_EQ(Property("Template"), std::string(kTemplate));
  EXPECT_EQ(Property("QueryString"), "");
  EXPECT_EQ(Property("Generated"), "03-07-2001");
  EXPECT_EQ(Property("TestFromTemplate"), std::nullopt);
  EXPECT_EQ(TempFolders(), before);
  EXPECT_EQ(machine().files().ReadFile(mine), "the user's own file");
  EXPECT_TRUE(Runtime()->Visible());
  EXPECT_TRUE(ToggleEnabled());
  EXPECT_EQ(Runs(), (Texts{kIgnoreOn, kIgnoreOff}));
  const auto& question = user.Boxes().back();
  EXPECT_EQ(question.prompt, Text(150) + "\r\r" + Text(151));
  EXPECT_EQ(question.title, Text(50));
  EXPECT_EQ(question.icon, forms::vbQuestion);
  EXPECT_EQ(question.buttonSet, forms::vbYesNo);

  // 146 with the application code, 150 with the name and the download folder; each object reset
  // and released.
  const auto lists = erp.log().CallsOf(ProcedureClass::MappingManager, 146);
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].arguments[0].value.AsString(), "KnWrk");
  const auto downloads = erp.log().CallsOf(ProcedureClass::MappingManager, 150);
  ASSERT_EQ(downloads.size(), 1u);
  EXPECT_EQ(downloads[0].arguments[0].value.AsString(), kTemplate);
  const std::string folder = downloads[0].arguments[1].value.AsString();
  EXPECT_EQ(platform::system::FolderOf(folder) + "\\", machine().GetTempPathA());
  for (const auto& call : {lists[0], downloads[0]}) {
    const Texts lines = erp.log().LinesOf(call.manager);
    EXPECT_THAT(lines, ::testing::Contains(::testing::HasSubstr("reset 104")).Times(2));
    EXPECT_THAT(lines.back(), ::testing::StartsWith("release "));
  }
}

// The retrieve question and the delete toggle after the workbook is made: Yes runs the add-in's
// retrieve; the toggle is enabled while the workbook writes back (a missing "WriteToQarn" counts
// as writing back).
TEST_F(KnobworkNewWorkbookTest, TheRetrieveQuestionAndTheToggleFollowTheWorkbook) {
  const struct {
    const char* name;
    std::optional<Variant> writeToQarn;
    long answer;
    Texts runs;
    bool toggle;
  } cases[] = {
      {"yes, writes back",
       Variant(true),
       forms::vbYes,
       {kIgnoreOn, kRetrieveRun, kIgnoreOff},
       true},
      {"no, read only", Variant(false), forms::vbNo, {kIgnoreOn, kIgnoreOff}, false},
      {"yes, missing", std::nullopt, forms::vbYes, {kIgnoreOn, kRetrieveRun, kIgnoreOff}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    erp.database().Execute("UPDATE templates SET published = 0, file = NULL");
    PublishTemplate({.writeToQarn = c.writeToQarn, .readFromQarn = Variant(true)});
    user.WillAnswer(c.answer, Text(150));
    NewWorkbook(ChooseFirst);
    EXPECT_EQ(Runs(), c.runs);
    EXPECT_EQ(ToggleEnabled(), c.toggle);
  }
}

// Whatever the road, the add-in's events are ignored first and listened to again last; a failing
// retrieve still reaches the add-in.
TEST_F(KnobworkNewWorkbookTest, TheAddInListensAgainOnEveryRoad) {
  PublishTemplate({.writeToQarn = Variant(true)});
  NewWorkbook([](frmNewQarnSpreadsheet& dialog) { dialog.cmdCancel.UserClick(); });
  EXPECT_EQ(Runs(), (Texts{kIgnoreOn, kIgnoreOff}));
  EXPECT_EQ(excel->Workbooks()->Count(), 1);

  excelFixture.addIn().ClearRuns();
  user.WillAnswer(forms::vbNo, Text(150));
  NewWorkbook(ChooseFirst);
  // The close box after a showing that made a workbook: nothing is switched or asked.
  excelFixture.addIn().ClearRuns();
  const auto boxes = user.Boxes().size();
  NewWorkbook(nullptr);
  EXPECT_EQ(Runs(), (Texts{kIgnoreOn, kIgnoreOff}));
  EXPECT_EQ(user.Boxes().size(), boxes);
  EXPECT_EQ(excel->Workbooks()->Count(), 2);

  excelFixture.addIn().ClearRuns();
  excelFixture.addIn().Script("RetrieveData", [](auto&, auto&) -> Variant {
    platform::automation::Raise(1004, "AddInCode", "The retrieve failed.");
  });
  user.WillAnswer(forms::vbYes, Text(150));
  EXPECT_EQ(ErrorNumberOf([&] { NewWorkbook(ChooseFirst); }), 1004);
  EXPECT_EQ(Runs(), (Texts{kIgnoreOn, kRetrieveRun, kIgnoreOff}));
}

TEST_F(KnobworkNewWorkbookTest, WithoutASessionNothingRuns) {
  erp.faults().contextEmpty = true;
  user.WillAnswer(forms::vbOK, Text(500));
  EXPECT_EQ(ErrorNumberOf([&] { typed.NewSpreadsheetSelection(excel); }), 513);
  EXPECT_THAT(Runs(), ::testing::IsEmpty());
  EXPECT_THAT(user.ModalForms(), ::testing::IsEmpty());
}

// Nothing published (no strings, a first template without a file name): OK is disabled, the list
// empty, and a double-click does nothing.
TEST_F(KnobworkNewWorkbookTest, NothingPublishedLeavesOnlyCancel) {
  for (const auto& texts :
       {std::vector<Variant>{},
        std::vector<Variant>{"Orders", "", "", "1", "Sales", "S.xlt", "", "1"}}) {
    SCOPED_TRACE(texts.size());
    ErpLists(texts);
    NewWorkbook([&](frmNewQarnSpreadsheet& dialog) {
      EXPECT_FALSE(dialog.cmdOK.Enabled());
      EXPECT_THAT(Rows(dialog), ::testing::IsEmpty());
      dialog.lvwNewSpreadsheet.DblClick.Raise();
      dialog.cmdCancel.UserClick();
    });
    EXPECT_TRUE(erp.log().CallsOf(ProcedureClass::MappingManager, 150).empty());
    EXPECT_EQ(excel->Workbooks()->Count(), 1);
  }
}

// What the ERP lists is data: a count that is no multiple of four gives whole rows; a file name
// listed twice fails on the row key, shown under the caption, the rows before it kept; a bridge
// error is shown under 501 and the dialog opens empty.
TEST_F(KnobworkNewWorkbookTest, TheListTakesWhatTheErpSends) {
  const struct {
    const char* name;
    std::function<void()> answer;
    Texts rows;
    std::optional<long> title;  // of the error shown
  } cases[] = {
      {"not a multiple of four",
       [&] {
         ErpLists({"Orders", "O.xlt", "", "1", "Sales", "S.xlt"});
       },
       {"Orders|O.xlt"},
       std::nullopt},
      {"a name twice",
       [&] {
         ErpLists(
             {"Orders", "O.xlt", "", "1", "Sales", "S.xlt", "", "1", "Again", "o.XLT", "", "1"});
       },
       {"Orders|O.xlt", "Sales|S.xlt"},
       351},
      {"bridge error",
       [&] {
         erp.faults().FailNext(ProcedureClass::MappingManager, 146,
                               Fault::Bridge("The ERP is busy."));
       },
       {},
       501},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.answer();
    if (c.title) user.WillAnswer(forms::vbOK);
    const auto boxes = user.Boxes().size();
    NewWorkbook([&](frmNewQarnSpreadsheet& dialog) {
      EXPECT_EQ(Rows(dialog), c.rows);
      dialog.cmdCancel.UserClick();
    });
    ASSERT_EQ(user.Boxes().size(), boxes + (c.title ? 1 : 0));
    if (c.title) {
      EXPECT_EQ(user.Boxes().back().title, Text(*c.title));
    }
  }
}

// A name from the ERP that is no plain file name is refused under the caption before anything is
// downloaded or written; the dialog stays open.
TEST_F(KnobworkNewWorkbookTest, AnUnsafeNameIsRefused) {
  for (const std::string name : {"..\\x.xlt", "C:\\x.xlt", "a/b.xlt", ""}) {
    SCOPED_TRACE(name);
    ErpLists({"Orders", "A.xlt", "", "1", "Unsafe", name, "", "1"});
    const auto before = TempFolders();
    user.WillAnswer(forms::vbOK);
    NewWorkbook([&](frmNewQarnSpreadsheet& dialog) {
      auto& bad = dialog.lvwNewSpreadsheet.ListItems().Item(Variant(2L));
      ASSERT_EQ(bad.SubItems(1), name);
      dialog.lvwNewSpreadsheet.UserDblClickItem(bad);
      EXPECT_EQ(user.Boxes().back().title, Text(351));
      EXPECT_TRUE(dialog.Visible());
      dialog.cmdCancel.UserClick();
    });
    EXPECT_TRUE(erp.log().CallsOf(ProcedureClass::MappingManager, 150).empty());
    EXPECT_EQ(TempFolders(), before);
    EXPECT_EQ(excel->Workbooks()->Count(), 1);
  }
}

// The download's message is shown as it stands and the dialog goes on; a download that wrote
// nothing fails after the hide: Excel's error under the caption, no workbook, the member goes on.
TEST_F(KnobworkNewWorkbookTest, ADownloadThatWroteNothingMakesNoWorkbook) {
  PublishTemplate({.writeToQarn = Variant(true)});
  erp.faults().FailNext(ProcedureClass::MappingManager, 150,
                        Fault::MessageOutput("The file is locked.", "getOtempermes"));
  user.WillAnswer(forms::vbOK, "The file is locked.").WillAnswer(forms::vbOK);
  const auto boxes = user.Boxes().size();
  NewWorkbook(ChooseFirst);
  ASSERT_EQ(user.Boxes().size(), boxes + 2);
  EXPECT_EQ(user.Boxes()[boxes].title, "Knobwork");  // no title of its own
  EXPECT_EQ(user.Boxes()[boxes + 1].title, Text(351));
  EXPECT_EQ(excel->Workbooks()->Count(), 1);
  EXPECT_EQ(Runs(), (Texts{kIgnoreOn, kIgnoreOff}));
  EXPECT_THAT(TempFolders(), ::testing::IsEmpty());
}

// Every header click flips the one order: the second header once sorts descending with its arrow,
// again ascending.
TEST_F(KnobworkNewWorkbookTest, HeaderClicksFlipTheOrder) {
  ErpLists({"Alpha", "Z.xlt", "", "1", "Beta", "A.xlt", "", "1"});
  NewWorkbook([&](frmNewQarnSpreadsheet& dialog) {
    auto& list = dialog.lvwNewSpreadsheet;
    auto& headers = list.ColumnHeaders();
    EXPECT_EQ(Rows(dialog), (Texts{"Alpha|Z.xlt", "Beta|A.xlt"}));
    EXPECT_EQ(headers.Item(1).Icon().AsString(), "Ascending");
    list.UserClickColumn(headers.Item(2));
    EXPECT_EQ(Rows(dialog), (Texts{"Alpha|Z.xlt", "Beta|A.xlt"}));
    EXPECT_EQ(headers.Item(2).Icon().AsString(), "Descending");
    EXPECT_TRUE(headers.Item(1).Icon().IsEmpty());
    list.UserClickColumn(headers.Item(2));
    EXPECT_EQ(Rows(dialog), (Texts{"Beta|A.xlt", "Alpha|Z.xlt"}));
    EXPECT_EQ(headers.Item(2).Icon().AsString(), "Ascending");
    dialog.cmdCancel.UserClick();
  });
}

TEST_F(KnobworkNewWorkbookTest, TheDialogIsLaidOutAndCaptioned) {
  ErpLists({});
  NewWorkbook([&](frmNewQarnSpreadsheet& dialog) {
    EXPECT_EQ(dialog.Caption(), Text(351));
    EXPECT_EQ(dialog.Label1.Caption(), Text(350));
    EXPECT_EQ(dialog.lvwNewSpreadsheet.ColumnHeaders().Item(1).Text(), Text(352));
    EXPECT_EQ(dialog.lvwNewSpreadsheet.ColumnHeaders().Item(2).Text(), Text(353));
    EXPECT_EQ(dialog.cmdOK.Caption(), Text(401));
    EXPECT_EQ(dialog.cmdCancel.Caption(), Text(402));
    EXPECT_TRUE(dialog.cmdOK.Default());
    EXPECT_TRUE(dialog.cmdCancel.Cancel());
    EXPECT_EQ(dialog.cmdCancel.Left(), 1440);
    EXPECT_EQ(dialog.lvwNewSpreadsheet.Height(), 4100);
    dialog.ReceiveKeys("{ESC}");
  });
  EXPECT_EQ(excel->Workbooks()->Count(), 1);
}

// Test mode: the template opened for editing beside the new workbook, which stays active with
// "TestFromTemplate" instead of "Generated"; a template that carries "Template" already fails.
TEST_F(KnobworkNewWorkbookTest, TestModeOpensTheTemplateBesideTheWorkbook) {
  const std::string folder = machine().UserTemplatesFolder();
  machine().files().CreateFolders(folder);
  testing_support::RuntimeWorkbook(*excel, {})->SaveAs(folder + "\\Plain.xlt");
  testing_support::RuntimeWorkbook(*excel, {.templateName = "Old.xlt"})
      ->SaveAs(folder + "\\Marked.xlt");
  for (const auto& book : excel->Workbooks()->Items()) book->Close(false);
  State().ExcelApp = excel;

  CreateWorkbookFromTemplate(Knobwork(), "Plain.xlt", folder, true);
  ASSERT_EQ(excel->Workbooks()->Count(), 2);
  EXPECT_EQ(excel->ActiveWorkbook()->Name(), "Plain1");
  EXPECT_EQ(excel->Workbooks()->Item("Plain.xlt")->FullName(), folder + "\\Plain.xlt");
  EXPECT_EQ(Property("Template"), "Plain.xlt");
  EXPECT_EQ(Property("QueryString"), "");
  EXPECT_EQ(Property("TestFromTemplate"), folder + "\\Plain.xlt");
  EXPECT_EQ(Property("Generated"), std::nullopt);

  EXPECT_NE(
      ErrorNumberOf([&] { CreateWorkbookFromTemplate(Knobwork(), "Marked.xlt", folder, false); }),
      0);
}

}  // namespace
}  // namespace addin
