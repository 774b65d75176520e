// The members' own work: texts for Word macros, the template list's action and captions, the
// Excel properties member's check after the dialog loaded, and what a client sees when a dialog
// ends the server during its call.
#include <vector>

#include "designer/admin/frmPropertiesQarnTemplate.h"
#include "designer/admin/frmPublishedTemplates.h"
#include "designer/filter/frmFilterData.h"
#include "erpsim/DemoCompany.h"
#include "tests/designer/entry/EntryFixture.h"

namespace designer::entry {
namespace {

namespace forms = platform::forms;
using platform::automation::Variant;

class MembersTest : public EntryTest {};

TEST_F(MembersTest, GetStringForWordKnowsThreeKeywordsExactly) {
  auto w = WordObject();
  const std::vector<std::pair<std::string, long>> cases = {
      {"save changes", 338},       {"no formfield", 339}, {"too many formfields", 340},
      {"Save changes", 0},         {"no formfields", 0},  {"", 0},
      {"too many formfields ", 0},
  };
  for (auto [keyword, number] : cases) {
    SCOPED_TRACE(keyword);
    const std::string expected = number ? Text(number) : "";
    if (number) {
      EXPECT_FALSE(expected.empty());
    }
    EXPECT_EQ(w->GetStringForWord(keyword), expected);
  }
  EXPECT_EQ(context().HostKind, 0);  // it records nothing
}

TEST_F(MembersTest, TheTemplateListTakesItsActionAndTheMembersCaptions) {
  struct Case {
    bool word;
    std::string action;
    long caption, okButton;  // 0: the list's own "Select Template" / "Ok"
  };
  const std::vector<Case> cases = {
      {true, "Copy", 460, 466}, {true, "Delete", 470, 471},  {true, "Unpublish", 480, 484},
      {false, "Copy", 0, 0},    {false, "Delete", 470, 471}, {false, "Unpublish", 0, 0},
  };
  // Copy and Unpublish list only published templates; an empty list would end the process.
  erp.database().Execute("UPDATE templates SET published = 1");
  for (const auto& c : cases) {
    SCOPED_TRACE((c.word ? "Word " : "Excel ") + c.action);
    process = StartMarrowbyProcess();
    auto w = WordObject();
    auto x = ExcelObject();
    if (c.word) {
      if (c.action == "Copy") w->CopyQarnTemplate();
      if (c.action == "Delete") w->DeleteQarnTemplate();
      if (c.action == "Unpublish") w->UnpublishQarnTemplate();
    } else {
      if (c.action == "Copy") x->CopyQarnTemplate();
      if (c.action == "Delete") x->DeleteQarnTemplate();
      if (c.action == "Unpublish") x->UnpublishQarnTemplate();
    }
    auto list = forms::FindDefaultInstance<admin::frmPublishedTemplates>(*process);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->Visible());
    EXPECT_EQ(list->typeOfAction, c.action);
    EXPECT_EQ(list->Caption(), c.caption ? Text(c.caption) : "Select Template");
    EXPECT_EQ(list->cmdOK.Caption(), c.okButton ? Text(c.okButton) : "Ok");
    EXPECT_EQ(list->Label1.Caption(), Text(458));
    EXPECT_EQ(list->LoadCount(), 1);
    EXPECT_EQ(context().HostKind, c.word ? model::kWord : model::kExcel);
  }
}

TEST_F(MembersTest, ExcelPropertiesEndsTheServerWhenTheRecordReadWasRefused) {
  auto x = ExcelObject();
  auto w = WordObject();
  std::string name = "Offer.xlt";  // a template the ERP does not keep

  // Word shows the dialog (and the refusal) and goes on.
  user.WillAnswer(forms::vbOK, "is not registered");
  EXPECT_EQ(ErrorOf([&] { w->PropertiesQarnTemplate(name); }).number(), 0);
  EXPECT_FALSE(process->ended());
  forms::FindDefaultInstance<admin::frmPropertiesQarnTemplate>(*process)->Unload();

  // Excel cancels the dialog, which ends the process inside the call.
  user.WillAnswer(forms::vbOK, "is not registered");
  const auto error = ErrorOf([&] { x->PropertiesQarnTemplate(name); });
  EXPECT_EQ(error.number(), kRemoteCallFailed);
  EXPECT_EQ(error.source(), "Marrowby.ExcelIntegrationImpl");
  EXPECT_TRUE(process->ended());
  // The server is gone for every later call of its objects.
  EXPECT_EQ(ErrorOf([&] { w->OpenQarnTemplate(name); }).number(), kServerUnavailable);
}

TEST_F(MembersTest, ExcelPropertiesWithAReadThatSucceededLeavesTheDialogOpen) {
  auto x = ExcelObject();
  std::string name(erpsim::kDemoExcelTemplate);
  x->PropertiesQarnTemplate(name);
  EXPECT_FALSE(process->ended());
  EXPECT_TRUE(forms::FindDefaultInstance<admin::frmPropertiesQarnTemplate>(*process)->Visible());
  EXPECT_EQ(context().TemplateName, erpsim::kDemoExcelTemplate);
}

TEST_F(MembersTest, PublishOfATemplateTheErpDoesNotKnowEndsTheServer) {
  auto w = WordObject();
  std::string known(erpsim::kDemoWordTemplate), unknown = "Nowhere.dot";
  EXPECT_EQ(ErrorOf([&] { w->PublishQarnTemplate(known); }).number(), 0);
  EXPECT_FALSE(process->ended());

  process = StartMarrowbyProcess();
  w = WordObject();
  user.WillAnswer(forms::vbOK);  // the ERP's refusal of the header read
  EXPECT_EQ(ErrorOf([&] { w->PublishQarnTemplate(unknown); }).number(), kRemoteCallFailed);
  EXPECT_TRUE(process->ended());
}

TEST_F(MembersTest, FilterEditorOpensWithItsCaptionAndTheReference) {
  auto x = ExcelObject();
  auto [excel, book] = NewExcel();
  std::string name = "Offer.xlt", cell = "Sheet1!$B$2";
  x->FilterQarnData(book, excel, name, cell);
  auto editor = forms::FindDefaultInstance<filter::frmFilterData>(*process);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->Visible());
  EXPECT_EQ(editor->Caption(), Text(164));
  EXPECT_FALSE(editor->ctlProgressBar.Visible());
  EXPECT_EQ(context().OfficeReference, "Sheet1!$B$2");
}

}  // namespace
}  // namespace designer::entry
