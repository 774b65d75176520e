// A template dialog and a dialog that can end the process never stand side by side, whichever
// opens first: the second is refused with the message naming the first, which stays loaded,
// active and working on what it worked on. A template dialog asked for again is only activated.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "designer/admin/frmNewQarnTemplate.h"
#include "designer/admin/frmPropertiesQarnTemplate.h"
#include "designer/admin/frmPublishQarnTemplate.h"
#include "designer/admin/frmPublishedTemplates.h"
#include "designer/admin/frmTestQarnTemplate.h"
#include "designer/filter/frmFilterData.h"
#include "designer/select/frmMain.h"
#include "designer/select/frmWordFieldTree.h"
#include "designer/wizard/wzMain.h"
#include "erpsim/DemoCompany.h"
#include "model/Tree.h"
#include "platform/automation/Text.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/word/Application.h"
#include "platform/word/Documents.h"
#include "tests/designer/entry/EntryFixture.h"

namespace designer::entry {
namespace {

namespace automation = platform::automation;
namespace forms = platform::forms;
using automation::Variant;

const std::string kOther = "Other Template.dot";

class DialogOrderTest : public EntryTest {
 protected:
  // A dialog as a client opens it on a template, the form it shows, and the template it is
  // opened on first.
  struct Dialog {
    std::string name;
    std::function<void(std::string templateName)> open;
    std::function<forms::Form*()> form;
    std::string own = std::string(erpsim::kDemoWordTemplate);
  };
  static constexpr std::string_view kExcelTemplate = erpsim::kDemoExcelTemplate;

  template <class Form>
  std::function<forms::Form*()> Find() {
    return [this]() -> forms::Form* {
      auto form = forms::FindDefaultInstance<Form>(*process);
      return form && form->IsLoaded() ? form.get() : nullptr;
    };
  }

  // Each opener reaches the process's public classes anew, so a case may start its own process.
  std::vector<Dialog> TemplateDialogs() {
    return {
        {"field selection (Word)",
         [this](std::string name) {
           auto w = NewWord();
           WordObject()->StartMarrowby(w.document, w.word, name);
           machine().clock().Advance(100);
         },
         Find<select::frmMain>()},
        {"wizard (Excel)",
         [this](std::string name) {
           auto excel = excelFixture.CreateExcel();
           auto book = excel->Workbooks()->Add(
               Variant(BaseTemplate("Qarn Related Excel Template - Base.xlt")));
           book->Worksheets()->Item("Sheet1")->Range("C5")->Select();
           ExcelObject()->StartMarrowbyWizard(book, excel, name);
           machine().clock().Advance(100);
         },
         Find<wizard::wzMain>(), std::string(kExcelTemplate)},
        {"filter editor (Excel)",
         [this](std::string name) {
           auto x = NewExcel();
           std::string cell = "Sheet1!$B$2";
           ExcelObject()->FilterQarnData(x.book, x.excel, name, cell);
         },
         Find<filter::frmFilterData>(), std::string(kExcelTemplate)},
        {"field properties (Word)",
         [this](std::string name) {
           auto w = NewWord();
           std::string field = "CustomerName";
           WordObject()->ShowBookmarkTree(w.document, w.word, field, name);
         },
         Find<select::frmWordFieldTree>()},
        {"publish (Word)", [this](std::string name) { WordObject()->PublishQarnTemplate(name); },
         Find<admin::frmPublishQarnTemplate>()},
    };
  }
  std::vector<Dialog> EndingDialogs() {
    return {
        {"test run (Word)", [this](std::string name) { WordObject()->TestQarnTemplate(name); },
         Find<admin::frmTestQarnTemplate>()},
        {"properties (Excel)",
         [this](std::string name) { ExcelObject()->PropertiesQarnTemplate(name); },
         Find<admin::frmPropertiesQarnTemplate>(), std::string(kExcelTemplate)},
        {"new template (Word)", [this](std::string name) { WordObject()->NewQarnTemplate(name); },
         Find<admin::frmNewQarnTemplate>()},
        {"template list (Delete, Excel)",
         [this](std::string) { ExcelObject()->DeleteQarnTemplate(); },
         Find<admin::frmPublishedTemplates>()},
    };
  }

  // What the open dialog works on, and how many forms the process has loaded.
  std::string Snapshot() {
    const auto& c = context();
    return c.TemplateName + "|" + std::to_string(c.HostKind) + "|" + c.OfficeReference + "|" +
           std::to_string(process->State<model::Tree>().TableNodes().Count()) + "|" +
           std::to_string(LoadedForms());
  }

  // `second` asked for while `first` is open: the message naming `first`, which stays loaded and
  // active; nothing stored, no dialog more.
  void ExpectRefused(const Dialog& first, const std::function<void()>& second) {
    forms::Form* open = first.form();
    ASSERT_NE(open, nullptr) << first.name << " did not open";
    const std::string before = Snapshot();
    const auto excel = context().ExcelApplication;
    const std::string message = automation::Replace(Text(1101), "%s", open->Caption());
    ASSERT_NE(Text(1101), "");
    const std::size_t boxes = user.Boxes().size();
    user.WillAnswer(forms::vbOK, message);
    second();
    ASSERT_EQ(user.Boxes().size(), boxes + 1);
    EXPECT_EQ(user.Boxes().back().buttons, forms::vbExclamation);
    EXPECT_EQ(user.Boxes().back().title, Text(135));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(context().ExcelApplication == excel);
    EXPECT_EQ(first.form(), open);
    EXPECT_EQ(forms::FormsOf(*process).ActiveForm(), open);
    EXPECT_FALSE(process->ended());
  }
};

TEST_F(DialogOrderTest, NeitherFamilyOpensBesideTheOther) {
  platform::ooxml::excel::InstallWorkbookFiles(machine());
  const auto templates = TemplateDialogs();
  const auto endings = EndingDialogs();
  // (template dialog, dialog that can end the process): each of both families at least once.
  const struct {
    std::size_t templateDialog, ending;
  } pairs[] = {{0, 0}, {1, 1}, {2, 3}, {3, 2}, {4, 3}};
  for (const auto& pair : pairs) {
    for (const bool templateFirst : {true, false}) {
      const Dialog& t = templates[pair.templateDialog];
      const Dialog& e = endings[pair.ending];
      const Dialog& first = templateFirst ? t : e;
      const Dialog& second = templateFirst ? e : t;
      SCOPED_TRACE(first.name + ", then " + second.name);
      process = StartMarrowbyProcess();
      first.open(first.own);
      ExpectRefused(first, [&] { second.open(kOther); });
      EXPECT_EQ(second.form(), nullptr);
    }
  }
}

// Opening a template in Word for design stores its name; under a dialog that can end the process
// it waits, as under a template dialog.
TEST_F(DialogOrderTest, OpeningATemplateWaitsForADialogThatCanEndTheProcess) {
  for (const auto& ending : EndingDialogs()) {
    SCOPED_TRACE(ending.name);
    process = StartMarrowbyProcess();
    ending.open(ending.own);
    ExpectRefused(ending, [&] {
      std::string name = kOther;
      WordObject()->OpenQarnTemplate(name);
    });
  }
}

TEST_F(DialogOrderTest, ATemplateDialogAskedForAgainIsOnlyActivated) {
  platform::ooxml::excel::InstallWorkbookFiles(machine());
  for (const auto& dialog : TemplateDialogs()) {
    SCOPED_TRACE(dialog.name);
    process = StartMarrowbyProcess();
    dialog.open(dialog.own);
    forms::Form* open = dialog.form();
    ASSERT_NE(open, nullptr);
    const std::string before = Snapshot();
    const std::size_t boxes = user.Boxes().size();
    dialog.open(kOther);
    EXPECT_EQ(user.Boxes().size(), boxes);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(dialog.form(), open);
    EXPECT_EQ(forms::FormsOf(*process).ActiveForm(), open);
  }
}

}  // namespace
}  // namespace designer::entry
