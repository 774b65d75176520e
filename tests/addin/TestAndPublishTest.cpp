// Testing a template in the ERP or in Excel, publishing it, and going from a test workbook back to
// its template: the save question, the designer's dialogs in the designer's process, the test
// workbook in runtime mode, the way back and the column widths. Workbooks are real files here.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "addin/General.h"
#include "apps/marrowby/Marrowby.h"
#include "common/TextLoader.h"
#include "designer/admin/frmPublishQarnTemplate.h"
#include "designer/admin/frmTestQarnTemplate.h"
#include "erpsim/DemoCompany.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Range.h"
#include "platform/excel/RecentFiles.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBars.h"
#include "platform/office/DocumentProperties.h"
#include "platform/system/FileSystem.h"
#include "tests/addin/ContactFixture.h"
#include "tests/support/RuntimeWorkbooks.h"

namespace addin {
namespace {

namespace automation = platform::automation;
namespace forms = platform::forms;
using designer::admin::frmPublishQarnTemplate;
using designer::admin::frmTestQarnTemplate;
using testing_support::RuntimeMarkers;
using Texts = std::vector<std::string>;
using WorkbookRef = std::shared_ptr<platform::excel::Workbook>;

const std::string kTemplate(erpsim::kDemoExcelTemplate);
constexpr std::string_view kToggle = "Mark Rows for Deletion";

enum class Member { InQarn, InExcel, Publish };

class KnobworkTestPublishTest : public WorkbookFilesFixture {
 protected:
  KnobworkTestPublishTest() { machine().files().CreateFolders(folder); }

  std::string Text(long number) { return common::GetResourceString(Knobwork(), number); }
  std::string Path() const { return folder + "\\" + kTemplate; }

  // The demo's Excel template saved in the user's templates folder (with that text in A1 of its
  // first sheet when one is given), open for editing and active.
  WorkbookRef OpenTemplate(const RuntimeMarkers& markers = {}, const std::string& firstCell = "") {
    auto book = testing_support::RuntimeWorkbook(*excel, markers);
    if (!firstCell.empty()) A1(*book, firstCell);
    book->SaveAs(Path());
    return book;
  }
  static void A1(platform::excel::Workbook& book, const std::string& text) {
    book.Worksheets()->Item(1)->Range("A1")->SetValue(Variant(text));
  }
  static std::string A1(platform::excel::Workbook& book) {
    return automation::CStr(book.Worksheets()->Item(1)->Range("A1")->Value());
  }
  // The template's first cell as its file holds it, read by another Excel.
  std::string A1OnDisk() {
    const auto other = excelFixture.CreateExcel();
    const std::string value = A1(*other->Workbooks()->Open(Path()));
    other->Quit();
    return value;
  }
  void CloseAll() {
    for (const auto& book : excel->Workbooks()->Items()) book->Close(false);
  }
  Texts Names() {
    Texts names;
    for (const auto& book : excel->Workbooks()->Items()) names.push_back(book->Name());
    return names;
  }
  std::optional<std::string> Property(platform::excel::Workbook& book, std::string_view name) {
    for (const auto& property : book.CustomDocumentProperties()->Items())
      if (property->Name() == name) return automation::CStr(property->Value());
    return std::nullopt;
  }

  void Run(Member member) {
    switch (member) {
      case Member::InQarn:
        typed.TestQarnTemplateInQarn(excel);
        break;
      case Member::InExcel:
        typed.TestQarnTemplateInExcel(excel);
        break;
      case Member::Publish:
        typed.PublishQarnTemplate(excel);
        break;
    }
  }

  // The designer's open dialog of that kind, closed by the user: the template it showed, or
  // nothing when none is open.
  template <class Form>
  std::optional<std::string> CloseDesignerDialog() {
    const auto process = machine().RunningProcess(marrowby::kExeName);
    if (!process) return std::nullopt;
    const auto dialog = forms::FindDefaultInstance<Form>(*process);
    if (!dialog || !dialog->IsLoaded()) return std::nullopt;
    std::string shown;
    if constexpr (std::is_same_v<Form, frmTestQarnTemplate>)
      shown = dialog->txtTemplateName.Text();
    else
      shown = dialog->txtTemplate.Text();
    dialog->UserClose();
    return shown;
  }

  std::shared_ptr<platform::office::CommandBar> Runtime() {
    return excel->CommandBars()->Item("Qarn Runtime");
  }
  std::size_t Retrieves() { return excelFixture.addIn().RunsOf("RetrieveData").size(); }

  const std::string folder = machine().UserTemplatesFolder();
};

// The question comes only for unsaved changes; Cancel leaves everything as it was; Yes saves
// before the template closes; No hands on (or tests) the file as it was last saved.
TEST_F(KnobworkTestPublishTest, TheSaveQuestionDecidesWhatIsHandedOn) {
  marrowby::Install(machine());
  const struct {
    const char* name;
    Member member;
    std::optional<long> answer;  // the question's; none: the template has no unsaved changes
    std::string onDisk;          // A1 of the template's file afterwards
  } cases[] = {
      {"saved, ERP test", Member::InQarn, std::nullopt, "saved"},
      {"cancel, ERP test", Member::InQarn, forms::vbCancel, "saved"},
      {"cancel, publish", Member::Publish, forms::vbCancel, "saved"},
      {"cancel, Excel test", Member::InExcel, forms::vbCancel, "saved"},
      {"yes, publish", Member::Publish, forms::vbYes, "changed"},
      {"yes, Excel test", Member::InExcel, forms::vbYes, "changed"},
      {"no, Excel test", Member::InExcel, forms::vbNo, "saved"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CloseAll();
    excel->RecentFiles()->Add("C:\\Work\\Other.xls");
    auto book = OpenTemplate({}, "saved");
    if (c.answer) A1(*book, "changed");
    const long question = c.member == Member::InExcel ? 152 : 300;
    if (c.answer) user.WillAnswer(*c.answer);
    if (c.member == Member::InExcel && c.answer != forms::vbCancel)
      user.WillAnswer(forms::vbNo, Text(150));
    const auto boxes = user.Boxes().size();
    Run(c.member);

    ASSERT_EQ(
        user.Boxes().size(),
        boxes + (c.answer ? 1 : 0) + (c.member == Member::InExcel && c.answer != forms::vbCancel));
    if (c.answer) {
      const auto& box = user.Boxes()[boxes];
      EXPECT_EQ(box.prompt, automation::Replace(Text(question), "%s", kTemplate));
      EXPECT_EQ(box.title, Text(50));
      EXPECT_EQ(box.buttonSet, forms::vbYesNoCancel);
      EXPECT_EQ(box.icon, forms::vbExclamation);
    }
    if (c.answer == forms::vbCancel) {
      // Nothing else: no recent file, no close, no designer, no test workbook.
      EXPECT_EQ(Names(), (Texts{kTemplate}));
      EXPECT_FALSE(book->Saved());
      EXPECT_EQ(A1(*book), "changed");
      EXPECT_EQ(excel->RecentFiles()->Item(1), "C:\\Work\\Other.xls");
      EXPECT_EQ(machine().RunningProcess(marrowby::kExeName), nullptr);
    } else if (c.member == Member::InExcel) {
      EXPECT_EQ(A1(*excel->ActiveWorkbook()), c.onDisk)
          << "the test workbook is made from the file";
      EXPECT_EQ(Property(*excel->ActiveWorkbook(), "TestFromTemplate"), Path());
      EXPECT_EQ(A1(*excel->Workbooks()->Item(kTemplate)), c.onDisk) << "the template opened again";
      EXPECT_EQ(excel->RecentFiles()->Item(1), Path());
    } else {
      EXPECT_THAT(Names(), ::testing::Not(::testing::Contains(kTemplate)));
      EXPECT_EQ(c.member == Member::Publish ? CloseDesignerDialog<frmPublishQarnTemplate>()
                                            : CloseDesignerDialog<frmTestQarnTemplate>(),
                kTemplate);
      EXPECT_EQ(excel->RecentFiles()->Item(1),
                c.member == Member::Publish ? "C:\\Work\\Other.xls" : Path());
    }
    EXPECT_EQ(A1OnDisk(), c.onDisk);
  }
}

class SaveBeforeCloseTest : public KnobworkTestPublishTest {
 protected:
  // The template open here read-only, because the other Excel holds it for editing; active.
  WorkbookRef OpenHeldTemplate(const std::shared_ptr<platform::excel::Application>& holder) {
    OpenTemplate({}, "saved")->Close(false);
    holder->Workbooks()->Open(Path(), true);
    auto book = excel->Workbooks()->Open(Path(), true);
    EXPECT_TRUE(book->ReadOnly());
    return book;
  }
};

// Yes asks for a save; when the save fails the template is not closed over the change: Excel's
// message is shown and the member stops as Cancel does. A save that works, and No, go on as before.
TEST_F(SaveBeforeCloseTest, AFailedSaveKeepsTheTemplateOpen) {
  marrowby::Install(machine());
  const struct {
    const char* name;
    Member member;
    bool readOnly;
    long answer;
    bool handedOn;
    std::string onDisk;  // A1 of the template's file afterwards
  } cases[] = {
      {"read-only, yes, ERP test", Member::InQarn, true, forms::vbYes, false, "saved"},
      {"read-only, yes, publish", Member::Publish, true, forms::vbYes, false, "saved"},
      {"read-only, yes, Excel test", Member::InExcel, true, forms::vbYes, false, "saved"},
      {"writable, yes, ERP test", Member::InQarn, false, forms::vbYes, true, "changed"},
      {"read-only, no, ERP test", Member::InQarn, true, forms::vbNo, true, "saved"},
      {"read-only, no, Excel test", Member::InExcel, true, forms::vbNo, true, "saved"},
      {"read-only, cancel, publish", Member::Publish, true, forms::vbCancel, false, "saved"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CloseAll();
    excel->RecentFiles()->Add("C:\\Work\\Other.xls");
    const auto holder = excelFixture.CreateExcel();
    auto book = c.readOnly ? OpenHeldTemplate(holder) : OpenTemplate({}, "saved");
    A1(*book, "changed");
    const bool failedSave = c.readOnly && c.answer == forms::vbYes;
    user.WillAnswer(c.answer);
    if (failedSave) user.WillAnswer(forms::vbOK);
    if (c.handedOn && c.member == Member::InExcel) user.WillAnswer(forms::vbNo, Text(150));
    const auto boxes = user.Boxes().size();
    Run(c.member);

    if (failedSave) {
      ASSERT_EQ(user.Boxes().size(), boxes + 2);
      const auto& box = user.Boxes()[boxes + 1];
      EXPECT_THAT(box.prompt, ::testing::HasSubstr("read-only"));
      EXPECT_EQ(box.title, Text(50));
      EXPECT_EQ(box.buttonSet, forms::vbOKOnly);
    }
    if (!c.handedOn) {
      EXPECT_EQ(Names(), (Texts{kTemplate}));
      EXPECT_FALSE(book->Saved());
      EXPECT_EQ(A1(*book), "changed");
      EXPECT_EQ(excel->RecentFiles()->Item(1), "C:\\Work\\Other.xls");
      EXPECT_EQ(CloseDesignerDialog<frmTestQarnTemplate>(), std::nullopt);
      EXPECT_EQ(CloseDesignerDialog<frmPublishQarnTemplate>(), std::nullopt);
    } else if (c.member == Member::InExcel) {
      EXPECT_EQ(Property(*excel->ActiveWorkbook(), "TestFromTemplate"), Path());
      EXPECT_EQ(A1(*excel->ActiveWorkbook()), c.onDisk);
    } else {
      EXPECT_THAT(Names(), ::testing::Not(::testing::Contains(kTemplate)));
      EXPECT_EQ(c.member == Member::Publish ? CloseDesignerDialog<frmPublishQarnTemplate>()
                                            : CloseDesignerDialog<frmTestQarnTemplate>(),
                kTemplate);
    }
    CloseAll();
    holder->Quit();
    EXPECT_EQ(A1OnDisk(), c.onDisk);
  }
}

// After the session check nothing reaches the add-in: no workbook, or no designer to hand the
// template to, passes over the steps that cannot be done.
TEST_F(KnobworkTestPublishTest, NothingFailingReachesTheAddIn) {
  for (const Member member : {Member::InQarn, Member::Publish, Member::InExcel}) {
    SCOPED_TRACE(static_cast<int>(member));
    CloseAll();
    const auto boxes = user.Boxes().size();
    EXPECT_NO_THROW(Run(member)) << "no workbook";
    EXPECT_EQ(user.Boxes().size(), boxes);
    EXPECT_THAT(Names(), ::testing::IsEmpty());
    if (member == Member::InExcel) continue;
    OpenTemplate();
    EXPECT_NO_THROW(Run(member)) << "the designer is not installed";
    EXPECT_THAT(Names(), ::testing::IsEmpty()) << "the template is closed all the same";
    EXPECT_EQ(machine().RunningProcess(marrowby::kExeName), nullptr);
  }
}

// The Excel test: the test workbook is made from the template's file beside the template opened
// again, Excel goes into runtime mode with the test bar and File entry, the retrieve is offered,
// and the delete toggle follows "WriteToQarn". A template alone in Excel gets a stand-by workbook
// that is closed again.
TEST_F(KnobworkTestPublishTest, TheExcelTestMakesATestWorkbookInRuntimeMode) {
  const struct {
    const char* name;
    bool alone;
    std::optional<Variant> writeToQarn;
    long answer;
    bool toggle;
  } cases[] = {
      {"alone, writes back, retrieve", true, Variant(true), forms::vbYes, true},
      {"beside another, read only, no retrieve", false, Variant(false), forms::vbNo, false},
      {"alone, missing, retrieve", true, std::nullopt, forms::vbYes, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CloseAll();
    if (!c.alone) excel->Workbooks()->Add();
    OpenTemplate({.writeToQarn = c.writeToQarn, .sheets = {"Customers"}});
    excel->SetVisible(false);
    State().DeleteToggleSheetName.clear();
    const auto retrieves = Retrieves();
    user.WillAnswer(c.answer, Text(150));
    typed.TestQarnTemplateInExcel(excel);

    EXPECT_EQ(excel->Workbooks()->Count(), c.alone ? 2 : 3);
    const auto test = excel->ActiveWorkbook();
    EXPECT_THAT(test->Name(), ::testing::StartsWith("Customer Overview"));
    EXPECT_NE(test->Name(), kTemplate);
    EXPECT_EQ(Property(*test, "Template"), kTemplate);
    EXPECT_EQ(Property(*test, "TestFromTemplate"), Path());
    EXPECT_EQ(excel->Workbooks()->Item(kTemplate)->FullName(), Path());
    EXPECT_FALSE(excel->Workbooks()->Item(kTemplate)->ReadOnly());
    EXPECT_TRUE(Runtime()->Visible());
    EXPECT_TRUE(HasBar(*excel, Text(250)));
    EXPECT_NO_THROW(
        excel->CommandBars()->Item("File")->Controls()->Item(std::string_view(Text(253))));
    EXPECT_EQ(Retrieves(), retrieves + (c.answer == forms::vbYes ? 1 : 0));
    EXPECT_EQ(Runtime()->Controls()->Item(kToggle)->Enabled(), c.toggle);
    EXPECT_EQ(State().DeleteToggleSheetName, c.toggle ? "Customers" : "");
    EXPECT_TRUE(excel->Visible());
    const auto& question = user.Boxes().back();
    EXPECT_EQ(question.prompt, Text(150) + "\r\r" + Text(151));
    EXPECT_EQ(question.buttonSet, forms::vbYesNo);
    EXPECT_EQ(question.icon, forms::vbQuestion);
    EXPECT_EQ(question.title, Text(50));
  }
}

// Without a test workbook (here: a template never saved, so it has no file) Excel is not put into
// runtime mode and no retrieve is offered for whatever workbook it shows next; a stand-by still
// closes and Excel is made visible.
TEST_F(KnobworkTestPublishTest, NoTestWorkbookNoRuntimeMode) {
  for (const bool alone : {true, false}) {
    SCOPED_TRACE(alone ? "alone" : "beside another");
    CloseAll();
    Texts left;
    if (!alone) left.push_back(excel->Workbooks()->Add()->Name());
    A1(*excel->Workbooks()->Add(), "typed");
    user.WillAnswer(forms::vbNo, "Book");
    excel->SetVisible(false);
    typed.TestQarnTemplateInExcel(excel);
    EXPECT_EQ(Names(), left);
    EXPECT_FALSE(Runtime()->Visible());
    EXPECT_FALSE(HasBar(*excel, Text(250)));
    EXPECT_EQ(Retrieves(), 0u);
    EXPECT_TRUE(excel->Visible());
  }
}

class KnobworkTestPublishReturnTest : public KnobworkTestPublishTest {
 protected:
  // A test workbook made as the Excel test makes it, beside its template; active.
  WorkbookRef TestWorkbook(const RuntimeMarkers& markers = {}) {
    OpenTemplate(markers);
    State().ExcelApp = excel;
    CreateWorkbookFromTemplate(Knobwork(), kTemplate, folder, true);
    return excel->ActiveWorkbook().Shared();
  }
  void CloseTemplate() { excel->Workbooks()->Item(kTemplate)->Close(false); }
};

// The way back finds the template open, opens it from "TestFromTemplate" for editing (also when
// "Template" is missing), or says it cannot be found and keeps the test workbook.
TEST_F(KnobworkTestPublishReturnTest, GoToTemplateFindsOrOpensTheTemplate) {
  const struct {
    const char* name;
    std::function<WorkbookRef()> prepare;
    bool found;
  } cases[] = {
      {"still open", [&] { return TestWorkbook(); }, true},
      {"closed",
       [&] {
         auto test = TestWorkbook();
         CloseTemplate();
         return test;
       },
       true},
      {"no \"Template\"",
       [&] {
         OpenTemplate();
         CloseTemplate();
         return testing_support::RuntimeWorkbook(*excel, {.testFromTemplate = Path()});
       },
       true},
      {"file gone",
       [&] {
         auto test = TestWorkbook();
         CloseTemplate();
         machine().files().DeleteFile(Path());
         return test;
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CloseAll();
    const auto test = c.prepare();
    const std::string testName = test->Name();
    if (!c.found) user.WillAnswer(forms::vbOK);
    const auto boxes = user.Boxes().size();
    typed.GoToTemplate(excel);
    if (c.found) {
      EXPECT_EQ(Names(), (Texts{kTemplate}));
      EXPECT_EQ(excel->Workbooks()->Item(kTemplate)->FullName(), Path());
      EXPECT_FALSE(excel->Workbooks()->Item(kTemplate)->ReadOnly());
      EXPECT_EQ(user.Boxes().size(), boxes);
    } else {
      EXPECT_EQ(Names(), (Texts{testName}));
      ASSERT_EQ(user.Boxes().size(), boxes + 1);
      const auto& box = user.Boxes().back();
      EXPECT_EQ(box.prompt, automation::Replace(Text(252), "%s", Path()));
      EXPECT_EQ(box.title, Text(250));
      EXPECT_EQ(box.buttonSet, forms::vbOKOnly);
      EXPECT_EQ(box.icon, forms::vbExclamation);
    }
  }
}

// Each sheet's widths, from column 1 to one beyond its used range, go to the template's sheet of
// the same index, whether the template was open or is opened for it; a sheet the template lacks
// gives nothing. The test workbook is active afterwards and the template is left unsaved.
TEST_F(KnobworkTestPublishReturnTest, ColumnWidthsGoToTheTemplatesSheetOfTheSameIndex) {
  for (const bool templateOpen : {true, false}) {
    SCOPED_TRACE(templateOpen ? "template open" : "template closed");
    CloseAll();
    const auto test = TestWorkbook({.sheets = {"Customers", "Summary"}});
    const double standard = automation::CDbl(
        excel->Workbooks()->Item(kTemplate)->Worksheets()->Item(1)->Columns(7)->ColumnWidth());
    if (!templateOpen) CloseTemplate();
    const auto sheets = test->Worksheets();
    sheets->Item(1)->Range("C1")->SetValue(Variant("first"));
    sheets->Item(1)->Range("E20")->SetValue(Variant("last"));
    for (long column = 1; column <= 7; ++column)
      sheets->Item(1)->Columns(column)->SetColumnWidth(10.0 + column);
    for (long column = 1; column <= 3; ++column)
      sheets->Item(2)->Columns(column)->SetColumnWidth(20.0 + column);
    auto extra = sheets->Add(nullptr, sheets->Item(2));
    extra->Columns(1)->SetColumnWidth(30);
    test->Activate();

    typed.CopyColumnWidthsToTemplate(excel);

    const auto target = excel->Workbooks()->Item(kTemplate);
    const auto width = [&](long sheet, long column) {
      return automation::CDbl(target->Worksheets()->Item(sheet)->Columns(column)->ColumnWidth());
    };
    EXPECT_EQ((std::vector<double>{width(1, 1), width(1, 2), width(1, 3), width(1, 4), width(1, 5),
                                   width(1, 6), width(1, 7)}),
              (std::vector<double>{11, 12, 13, 14, 15, 16, standard}))
        << "C1:E20 reaches column F";
    EXPECT_EQ((std::vector<double>{width(2, 1), width(2, 2), width(2, 3)}),
              (std::vector<double>{21, 22, standard}))
        << "an empty sheet's used range is A1";
    EXPECT_EQ(target->Worksheets()->Count(), 2);
    EXPECT_EQ(excel->ActiveWorkbook(), test);
    EXPECT_FALSE(target->Saved());
  }
}

}  // namespace
}  // namespace addin
