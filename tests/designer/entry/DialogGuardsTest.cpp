// One template dialog at a time, also against the members that set the template name or host
// kind, or whose dialog can end the process: while the field selection dialog or the wizard is
// open, the test, properties, new template, template list and open-template members of both
// classes only say which dialog to finish first. The open dialog keeps its template, its Office
// objects and its model, and its Insert saves under its own template.
#include <functional>
#include <string>
#include <vector>

#include "designer/admin/frmNewQarnTemplate.h"
#include "designer/admin/frmPropertiesQarnTemplate.h"
#include "designer/admin/frmPublishedTemplates.h"
#include "designer/admin/frmTestQarnTemplate.h"
#include "designer/select/frmMain.h"
#include "designer/wizard/wzMain.h"
#include "erpsim/DemoCompany.h"
#include "model/Tree.h"
#include "platform/automation/Text.h"
#include "platform/office/DocumentProperties.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/word/Application.h"
#include "platform/word/Documents.h"
#include "tests/designer/entry/EntryFixture.h"

namespace designer::entry {
namespace {

namespace automation = platform::automation;
namespace forms = platform::forms;
using automation::Variant;

constexpr const char* kOther = "Other Template.dot";

class DialogGuardsTest : public EntryTest {
 protected:
  // A member of a public class as a client calls it, given another template's name.
  struct Member {
    std::string name;
    std::function<void()> call;
  };

  std::vector<Member> WordMembers() {
    auto w = WordObject();
    return {
        {"TestQarnTemplate",
         [w] {
           std::string n = kOther;
           w->TestQarnTemplate(n);
         }},
        {"PropertiesQarnTemplate",
         [w] {
           std::string n = kOther;
           w->PropertiesQarnTemplate(n);
         }},
        {"NewQarnTemplate",
         [w] {
           std::string n = kOther;
           w->NewQarnTemplate(n);
         }},
        {"OpenQarnTemplate",
         [w] {
           std::string n = kOther;
           w->OpenQarnTemplate(n);
         }},
        {"CopyQarnTemplate", [w] { w->CopyQarnTemplate(); }},
        {"DeleteQarnTemplate", [w] { w->DeleteQarnTemplate(); }},
        {"UnpublishQarnTemplate", [w] { w->UnpublishQarnTemplate(); }},
    };
  }
  std::vector<Member> ExcelMembers(std::shared_ptr<platform::excel::Application> otherExcel) {
    auto x = ExcelObject();
    return {
        {"TestQarnTemplate",
         [x] {
           std::string n = kOther;
           x->TestQarnTemplate(n);
         }},
        {"PropertiesQarnTemplate",
         [x] {
           std::string n = kOther;
           x->PropertiesQarnTemplate(n);
         }},
        {"PropertiesQarnTemplate with Excel",
         [x, otherExcel] {
           std::string n = kOther;
           auto e = otherExcel;
           x->PropertiesQarnTemplate(n, e);
         }},
        {"NewQarnTemplate",
         [x, otherExcel] {
           auto e = otherExcel;
           x->NewQarnTemplate(e);
         }},
        {"CopyQarnTemplate", [x] { x->CopyQarnTemplate(); }},
        {"DeleteQarnTemplate", [x] { x->DeleteQarnTemplate(); }},
        {"UnpublishQarnTemplate", [x] { x->UnpublishQarnTemplate(); }},
    };
  }

  // Each member refused with the message naming `open`; what the open dialog works on unchanged;
  // no administration dialog loaded.
  void ExpectEachRefused(const std::vector<Member>& members, forms::Form& open) {
    const std::string message = automation::Replace(Text(1101), "%s", open.Caption());
    ASSERT_NE(Text(1101), "");
    const std::string templateName = context().TemplateName;
    const long hostKind = context().HostKind;
    const auto excel = context().ExcelApplication;
    const auto roots = process->State<model::Tree>().TableNodes().Count();
    for (const auto& member : members) {
      SCOPED_TRACE(member.name);
      const std::size_t boxes = user.Boxes().size();
      user.WillAnswer(forms::vbOK, message);
      member.call();
      ASSERT_EQ(user.Boxes().size(), boxes + 1);
      EXPECT_EQ(user.Boxes().back().buttons, forms::vbExclamation);
      EXPECT_EQ(user.Boxes().back().title, Text(135));
      EXPECT_EQ(context().TemplateName, templateName);
      EXPECT_EQ(context().HostKind, hostKind);
      EXPECT_TRUE(context().ExcelApplication == excel);
      EXPECT_EQ(process->State<model::Tree>().TableNodes().Count(), roots);
      EXPECT_TRUE(open.IsLoaded());
      EXPECT_FALSE(process->ended());
      EXPECT_FALSE(Loaded<admin::frmTestQarnTemplate>());
      EXPECT_FALSE(Loaded<admin::frmPropertiesQarnTemplate>());
      EXPECT_FALSE(Loaded<admin::frmNewQarnTemplate>());
      EXPECT_FALSE(Loaded<admin::frmPublishedTemplates>());
    }
  }
  template <class Form>
  bool Loaded() {
    auto form = forms::FindDefaultInstance<Form>(*process);
    return form && form->IsLoaded();
  }

  select::frmMain& StartedMain() {
    machine().clock().Advance(100);
    auto dialog = forms::FindDefaultInstance<select::frmMain>(*process);
    if (!dialog || !dialog->IsLoaded()) throw std::runtime_error("the dialog did not start");
    return *dialog;
  }
  // The designer clicks the first root table, its first field, then Select.
  static void ChooseFirstField(select::frmMain& dialog) {
    for (forms::Node* node : dialog.TreeView1.Nodes().All())
      if (!node->Parent()) {
        dialog.TreeView1.UserClickNode(*node);
        break;
      }
    ASSERT_GT(dialog.ListView1.ListItems().Count(), 0);
    dialog.ListView1.UserClickItem(dialog.ListView1.ListItems().Item(1L));
    dialog.cmdSelect.UserClick();
    ASSERT_EQ(dialog.ListView2.ListItems().Count(), 1);
  }
  long StoredProperties(std::string_view templateName) {
    auto query =
        erp.database().Prepare("SELECT COUNT(*) FROM template_properties WHERE template = ?");
    query.Bind(1, templateName);
    query.Step();
    return static_cast<long>(query.Int(0));
  }
  // Insert, then the properties the ERP keeps for the open template and for the other.
  void InsertSavesUnderItsOwnTemplate(select::frmMain& dialog, std::string_view own) {
    ChooseFirstField(dialog);
    const long before = StoredProperties(own);
    const std::size_t boxes = user.Boxes().size();
    process->RunAtBoundary([&] { dialog.cmdInsert.UserClick(); });
    EXPECT_EQ(user.Boxes().size(), boxes);
    EXPECT_EQ(StoredProperties(own), before + 1);
    EXPECT_EQ(StoredProperties(kOther), 0);
  }
};

TEST_F(DialogGuardsTest, WordMembersWaitForTheFieldSelectionDialog) {
  auto w = NewWord();
  std::string own(erpsim::kDemoWordTemplate);
  WordObject()->StartMarrowby(w.document, w.word, own);
  auto& dialog = StartedMain();
  ExpectEachRefused(WordMembers(), dialog);
  InsertSavesUnderItsOwnTemplate(dialog, own);
}

TEST_F(DialogGuardsTest, ExcelMembersWaitForTheFieldSelectionDialog) {
  auto x = NewExcel();
  for (const char* property : {"UseFromExcel", "UseFromQarn"})
    x.book->CustomDocumentProperties()->Add(
        property, false, platform::office::msoPropertyTypeBoolean, Variant(false));
  std::string own(erpsim::kDemoExcelTemplate);
  ExcelObject()->StartMarrowby(x.book, x.excel, own);
  auto& dialog = StartedMain();
  ExpectEachRefused(ExcelMembers(excelFixture.CreateExcel()), dialog);
  InsertSavesUnderItsOwnTemplate(dialog, own);
}

TEST_F(DialogGuardsTest, ExcelMembersWaitForTheWizard) {
  platform::ooxml::excel::InstallWorkbookFiles(machine());
  auto excel = excelFixture.CreateExcel();
  auto book =
      excel->Workbooks()->Add(Variant(BaseTemplate("Qarn Related Excel Template - Base.xlt")));
  book->Worksheets()->Item("Sheet1")->Range("C5")->Select();
  std::string own(erpsim::kDemoExcelTemplate);
  ExcelObject()->StartMarrowbyWizard(book, excel, own);
  machine().clock().Advance(100);
  auto open = forms::FindDefaultInstance<wizard::wzMain>(*process);
  ASSERT_TRUE(open && open->IsLoaded());
  ExpectEachRefused(ExcelMembers(excelFixture.CreateExcel()), *open);
  // The Word class's members meet the same refusal: the process holds one template dialog.
  ExpectEachRefused(WordMembers(), *open);
}

}  // namespace
}  // namespace designer::entry
