// The administration's template list from end to end, opened as a Word template's macro and the
// Excel add-in open it: Copy, Unpublish and Delete with their dialogs driven by the user, what the
// ERP and the folders hold afterwards, and the installation that forbids writing back.
#include <gtest/gtest.h>

#include <string>

#include "designer/admin/frmCopy.h"
#include "designer/admin/frmUnpublish.h"
#include "platform/automation/Text.h"
#include "tests/designer/admin/TemplateListFixture.h"

namespace designer::admin {
namespace {

namespace forms = platform::forms;
using Texts = std::vector<std::string>;

class TemplateListRoadTest : public TemplateListTest {
 protected:
  // Budget.xlt is a published Excel template with its own file in kFolder, so the Excel lists show
  // a second row and a delete or unpublish of writeBack can be seen to leave exactly that row.
  TemplateListRoadTest() { AddTemplate("Budget.xlt", "Budget", 2, true, "the budget workbook"); }

  // The row is looked up by the template's name and clicked as the user would, which makes it the
  // list's selected item before OK.
  void Choose(const std::string& name) {
    auto& list = List().lvwPublTempl;
    list.UserClickItem(*list.ListItems().Find(name));
  }
  // The script is registered before the click that opens frmCopy; leaving the name box for the
  // folder list runs its validation, which adds the extension and the description that enable
  // Copy.
  void WillCopy(const std::string& newName) {
    user.OnModal("frmCopy", [newName](forms::Form& form) {
      auto& dialog = static_cast<frmCopy&>(form);
      dialog.txtNewTemplate.UserType(newName);
      dialog.ctlDirectory.UserFocus();
      dialog.ctlDirectory.UserOpen(std::string(kTarget));
      dialog.cmdCopy.UserClick();
    });
  }
  void WillUnpublish() {
    user.OnModal("frmUnpublish", [](forms::Form& form) {
      auto& dialog = static_cast<frmUnpublish&>(form);
      dialog.ctlDirectory.UserOpen(std::string(kTarget));
      dialog.cmdUnpublish.UserClick();
    });
  }
  // Gives "(none)" when the ERP has no record of that name.
  std::string Directory(const std::string& name) {
    auto query = erp.database().Prepare("SELECT directory FROM templates WHERE name = ?");
    query.Bind(1, name);
    return query.Step() ? query.Text(0) : "(none)";
  }
};

// Only the published Word template is listed; its copy is written from the ERP's stored file, and
// the snapshot without Offer.dot matching the one taken before shows that the source's record,
// mapping and files stay as they were.
TEST_F(TemplateListRoadTest, WordCopiesAPublishedTemplateIntoAFolder) {
  const std::string before = Everything();
  wordObject->CopyQarnTemplate();
  EXPECT_EQ(List().Caption(), Text(460));
  EXPECT_EQ(List().cmdOK.Caption(), Text(466));
  EXPECT_EQ(Names(), Texts{readOnly});
  Choose(readOnly);
  WillCopy("Offer.dot");
  // The success box is queued before the click because it appears while the click is still
  // running.
  user.WillAnswer(forms::vbOK, Text(463));
  List().cmdOK.UserClick();
  EXPECT_EQ(user.ModalForms(), Texts{"frmCopy"});
  EXPECT_EQ(Filters(), (Texts{"\"Word\"", "\"Word\""}));  // filled again after the copy
  EXPECT_EQ(Directory("Offer.dot"), kTarget);
  EXPECT_EQ(FileAt(In(kTarget, "Offer.dot")), kAsPublished);
  EXPECT_EQ(AllBut("Offer.dot"), before);
  EXPECT_TRUE(List().Visible());
}

// writeBack is published first so that the Excel list offers it; the snapshot leaves out writeBack
// because its record is what the unpublish changes.
TEST_F(TemplateListRoadTest, ExcelUnpublishesATemplateIntoAFolder) {
  SetPublished(writeBack, true);
  const std::string before = AllBut(writeBack);
  excelObject->UnpublishQarnTemplate();
  EXPECT_EQ(List().Caption(), "Select Template");
  EXPECT_EQ(List().cmdOK.Caption(), "Ok");
  EXPECT_EQ(Names(), (Texts{"Budget.xlt", writeBack}));
  Choose(writeBack);
  WillUnpublish();
  user.WillAnswer(forms::vbOK, Text(483));
  // A double click on the row does what OK does.
  List().lvwPublTempl.UserDblClickItem(*List().lvwPublTempl.ListItems().Find(writeBack));
  EXPECT_EQ(Filters(), (Texts{"\"Excel\"", "\"Excel\""}));
  EXPECT_EQ(Names(), Texts{"Budget.xlt"});
  EXPECT_FALSE(Published(writeBack));
  EXPECT_EQ(Directory(writeBack), kTarget);
  EXPECT_EQ(FileAt(In(kTarget, writeBack)), kAsPublished);
  EXPECT_EQ(AllBut(writeBack), before);
}

TEST_F(TemplateListRoadTest, ExcelDeletesATemplateWithItsFile) {
  const std::string before = AllBut(writeBack);
  excelObject->DeleteQarnTemplate();
  EXPECT_EQ(List().Caption(), Text(470));
  EXPECT_EQ(List().cmdOK.Caption(), Text(471));
  Choose(writeBack);
  // The confirmation is answered Yes only if its text is text 475 with writeBack put in for "%s".
  user.WillAnswer(forms::vbYes, platform::automation::Replace(Text(475), "%s", writeBack));
  user.WillAnswer(forms::vbOK, Text(472));
  List().cmdOK.UserClick();
  // The delete list asks for "ExAll", so unpublished Excel templates such as Budget.xlt are
  // offered too.
  EXPECT_EQ(Filters(), (Texts{"\"ExAll\"", "\"ExAll\""}));
  EXPECT_EQ(Names(), Texts{"Budget.xlt"});
  EXPECT_FALSE(Kept(writeBack));
  EXPECT_EQ(FileAt(In(kFolder, writeBack)), "(none)");
  EXPECT_EQ(AllBut(writeBack), before);
}

// Under installation value "2" a template that writes back is neither copied nor unpublished: text
// 607 and the process ends; one that only reads opens its dialog as it would anyway.
TEST_F(TemplateListRoadTest, AnInstallationWithoutWriteBackRefusesOnlyWriteBackTemplates) {
  // title holds the text number expected as the refusal box's title, or 0 when the dialog is
  // expected to open.
  struct Case {
    const char* action;
    std::string name;
    long title;  // 0: the dialog opens
  } cases[] = {
      {"Copy", writeBack, 460},
      {"Unpublish", writeBack, 424},
      {"Copy", "Budget.xlt", 0},
      {"Unpublish", "Budget.xlt", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action + (" " + c.name));
    // Each case runs in a fresh process because a refusal ends the process it runs in.
    NewProcess();
    SetPublished(writeBack, true);
    SetRegistryValue("2");
    OpenList(false, c.action);
    Choose(c.name);
    const std::string dialog = std::string(c.action) == "Copy" ? "frmCopy" : "frmUnpublish";
    if (c.title) {
      user.WillAnswer(forms::vbOK, Text(607));
      // The click runs inside RunAtBoundary because the refusal ends the process during the click.
      process->RunAtBoundary([&] { List().cmdOK.UserClick(); });
      EXPECT_EQ(user.Boxes().back().title, Text(c.title));
      EXPECT_EQ(user.Boxes().back().icon, forms::vbExclamation);
      EXPECT_TRUE(process->ended());
    } else {
      // The dialog is unloaded as soon as it opens, so the case checks only that it was shown.
      user.OnModal(dialog, [](forms::Form& form) { form.Unload(); });
      List().cmdOK.UserClick();
      EXPECT_EQ(user.ModalForms().back(), dialog);
      EXPECT_FALSE(process->ended());
    }
    // In every case writeBack stays published: neither a refusal nor a dialog closed without
    // acting touches it.
    EXPECT_TRUE(Published(writeBack));
  }
}

}  // namespace
}  // namespace designer::admin
