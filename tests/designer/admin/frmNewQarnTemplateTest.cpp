// The new-template dialog's rules: the name and its extension, the table and its permission, when
// OK is open, where the file goes, and that nothing of the user's or the ERP's is lost on the way.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "designer/wizard/frmTableSelect.h"
#include "erpsim/DemoCompany.h"
#include "erpsim/Faults.h"
#include "platform/automation/Text.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "tests/designer/admin/NewTemplateFixture.h"

namespace designer::admin {
namespace {

namespace forms = platform::forms;
using erpsim::Fault;
using platform::bridge::ProcedureClass;

// Opens the new-template dialog through a Word or an Excel integration object. Each object is kept
// in words or excels, so it is held until the test ends.
class frmNewQarnTemplateTest : public NewTemplateTest {
 protected:
  // Each call makes a new Word integration object and asks it for a template on "Document1", then
  // returns the dialog that request leaves open.
  frmNewQarnTemplate& OpenInWord() {
    std::string document = "Document1";
    words.push_back(WordObject());
    words.back()->NewQarnTemplate(document);
    return *Dialog();
  }
  // Excel needs an application with a workbook already added before the integration object is
  // asked. The application is handed over directly.
  frmNewQarnTemplate& OpenInExcel() {
    auto app = excelFixture.CreateExcel();
    app->Workbooks()->Add();
    excels.push_back(ExcelObject());
    excels.back()->NewQarnTemplate(app);
    return *Dialog();
  }
  // The expected description is Text(230) with "%s" replaced by the bare name. For example,
  // "Offer" goes into Text(230) as "Offer".
  std::string Description(const std::string& bare) {
    return platform::automation::Replace(Text(230), "%s", bare);
  }
  // Name and description filled, in Word the table taken too: OK is open.
  void FillIn(frmNewQarnTemplate& dialog, const std::string& name, bool withTable) {
    // Leaving the name box is what adds the extension and writes the description, so the focus has
    // to move on, not just the text change.
    TypeAndLeave(dialog.txtTemplate, name, dialog.txtTemplateDesc);
    // The table only counts once its box is left for ctlCheck. Typing alone leaves OK closed.
    if (withTable) TypeAndLeave(dialog.txtTable, "SACUSCUS", dialog.ctlCheck);
    // ASSERT stops the calling test at once when OK did not open, instead of clicking a disabled
    // button.
    ASSERT_TRUE(dialog.cmdOK.Enabled());
  }

  std::vector<std::shared_ptr<entry::WordIntegrationImpl>> words;
  std::vector<std::shared_ptr<entry::ExcelIntegrationImpl>> excels;
};

// The host's extension is appended unless the name already ends with it in the same letter case.
// "Offer.DOT" in Word becomes "Offer.DOT.dot", and "Offer.dot" in Excel becomes "Offer.dot.xlt".
// bare is the name without that host extension, and the description built from it overwrites
// whatever was typed before.
TEST_F(frmNewQarnTemplateTest, LeavingTheNameGivesTheHostsExtensionAndTheDescription) {
  struct Case {
    bool excel;
    const char* typed;
    const char* name;
    const char* bare;
  };
  const Case cases[] = {
      {false, "Offer", "Offer.dot", "Offer"},
      {false, "Offer.DOT", "Offer.DOT.dot", "Offer.DOT"},  // letter case counts
      {false, "Offer.dot", "Offer.dot", "Offer"},
      {true, "Offer", "Offer.xlt", "Offer"},
      {true, "Offer.dot", "Offer.dot.xlt", "Offer.dot"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    auto& dialog = c.excel ? OpenInExcel() : OpenInWord();
    dialog.txtTemplateDesc.UserType("typed before");
    TypeAndLeave(dialog.txtTemplate, c.typed, dialog.txtTemplateDesc);
    EXPECT_EQ(dialog.txtTemplate.Text(), c.name);
    EXPECT_EQ(dialog.txtTemplateDesc.Text(), Description(c.bare));
    // Leaving the name again writes the description again.
    dialog.txtTemplateDesc.UserType(" and edited");
    // Focusing the name and then the description counts as leaving the name again. The description
    // is rebuilt and " and edited" is lost.
    dialog.txtTemplate.UserFocus();
    dialog.txtTemplateDesc.UserFocus();
    EXPECT_EQ(dialog.txtTemplateDesc.Text(), Description(c.bare));
    dialog.cmdCancel.UserClick();
  }
  // None of the five cases may show a message box.
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(frmNewQarnTemplateTest, OkOpensWithNameDescriptionAndInWordTheValidatedTable) {
  auto& word = OpenInWord();
  // OK starts closed and stays closed with only a name. In Word it also needs a table that has
  // been validated by leaving its box.
  EXPECT_FALSE(word.cmdOK.Enabled());
  TypeAndLeave(word.txtTemplate, "Offer", word.txtTable);
  EXPECT_FALSE(word.cmdOK.Enabled());
  word.txtTable.UserType("SACUSCUS");
  EXPECT_FALSE(word.cmdOK.Enabled());  // typing alone does not open it
  word.ctlCheck.UserFocus();
  EXPECT_TRUE(word.cmdOK.Enabled());
  // Emptying the description closes OK again, even with name and table valid.
  word.txtTemplateDesc.SetText("");
  EXPECT_FALSE(word.cmdOK.Enabled());
  word.cmdCancel.UserClick();

  auto& excel = OpenInExcel();
  // In Excel the relate frame is hidden and the form ends 465 below FrameSaveAs. A name with its
  // description is enough for OK.
  EXPECT_FALSE(excel.FrameRelate.Visible());
  EXPECT_EQ(excel.HelpContextID(), 101);
  EXPECT_EQ(excel.Height(), excel.FrameSaveAs.Top() + excel.FrameSaveAs.Height() + 465);
  TypeAndLeave(excel.txtTemplate, "Offer", excel.txtTemplateDesc);
  EXPECT_TRUE(excel.cmdOK.Enabled());
}

// Per case: a known table is lowered ("SACUSCUS" becomes "sacuscus") and taken with its
// description and company. "NOSUCHTB" is refused with a critical box and every box empty.
// "PEEMPPAY" is refused with a warning, but the company is filled. "PEEMPEMP" is taken despite a
// warning. A failed description read shows the error's own text and takes nothing.
TEST_F(frmNewQarnTemplateTest, ALeftTableIsReadAndTakenOnlyWhenTheErpAllowsIt) {
  struct Case {
    const char* typed;
    const char* readFault;  // the description read fails with this bridge error
    long box;               // the text shown (0: none; -1: the error's description)
    long icon;
    const char* table;  // after leaving the box
    const char* description;
    bool company;  // the company boxes filled
  };
  const Case cases[] = {
      {"SACUSCUS", nullptr, 0, 0, "sacuscus", "Customers", true},
      {"NOSUCHTB", nullptr, 234, forms::vbCritical, "", "", false},
      {"PEEMPPAY", nullptr, 235, forms::vbExclamation, "", "", true},
      {"PEEMPEMP", nullptr, 236, forms::vbExclamation, "peempemp", "Sales employees", true},
      {"SACUSCUS", "Dictionary busy", -1, 0, "", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.readFault ? " failing" : ""));
    auto& dialog = OpenInWord();
    TypeAndLeave(dialog.txtTemplate, "Offer", dialog.txtTable);
    // Only the boxes raised by this leaving are counted, since the name step before it may add its
    // own.
    const auto before = user.Boxes().size();
    if (c.readFault)
      erp.faults().FailNext(ProcedureClass::MappingManager, 125, Fault::Bridge(c.readFault));
    // An answer is queued only when a box is expected, so an unexpected box has nothing to
    // consume.
    if (c.box) user.WillAnswer(forms::vbOK);
    dialog.txtTable.UserType(c.typed);
    // UserFocus reports whether the focus could move. It is false when validation keeps it in the
    // table box.
    const bool left = dialog.ctlCheck.UserFocus();

    // A table counts as taken exactly when the box holds text afterwards. The focus, the OK state
    // and the left result all follow from that.
    const bool taken = std::string(c.table) != "";
    EXPECT_EQ(left, taken);
    EXPECT_EQ(dialog.txtTable.HasFocus(), !taken);
    EXPECT_EQ(dialog.txtTable.Text(), c.table);
    EXPECT_EQ(dialog.txtTableDesc.Text(), c.description);
    EXPECT_EQ(dialog.txtQarnCompany.Text(), c.company ? erpsim::kDemoCompanyNumber : "");
    EXPECT_EQ(dialog.txtCompanyDescr.Text().empty(), !c.company);
    EXPECT_EQ(dialog.cmdOK.Enabled(), taken);
    ASSERT_EQ(user.Boxes().size() - before, c.box ? 1u : 0u);
    if (c.box) {
      const auto& box = user.Boxes().back();
      EXPECT_EQ(box.buttons, forms::vbOKOnly | c.icon);
      // A positive number is the text shown, under title Text(166). -1 instead expects the bridge
      // error's description itself as the prompt.
      if (c.box > 0) {
        EXPECT_EQ(box.prompt, Text(c.box));
        EXPECT_EQ(box.title, Text(166));
      } else {
        EXPECT_EQ(box.prompt, c.readFault);
      }
    }
    dialog.cmdCancel.UserClick();
  }
}

// The browser's codes are joined as package, module and table: "PE" + "EMP" + "PAY" gives
// "PEEMPPAY". That table is taken in upper case and without the warning it gets when typed. It is
// also stored as DefaultQarnTable.
TEST_F(frmNewQarnTemplateTest, TheBrowsersChoiceIsTakenAsItComes) {
  auto& dialog = OpenInWord();
  TypeAndLeave(dialog.txtTemplate, "Offer", dialog.txtTemplateDesc);
  // The demo company's package "PE", its module "EMP" and that module's table "PAY".
  user.OnModal("frmTableSelect", [](forms::Form& form) {
    auto& browser = static_cast<wizard::frmTableSelect&>(form);
    // A code missing from a list throws, so the test fails there instead of clicking some other
    // row.
    const auto entry = [](forms::ListView& list, std::string_view code) -> forms::ListItem& {
      for (forms::ListItem* item : list.ListItems().All())
        if (item->Text() == code) return *item;
      throw std::runtime_error(std::string(code) + " is not listed");
    };
    browser.lvPackages.UserClickItem(entry(browser.lvPackages, "PE"));
    browser.lvModules.UserClickItem(entry(browser.lvModules, "EMP"));
    browser.lvTables.UserClickItem(entry(browser.lvTables, "PAY"));
    browser.cmdSelect.UserClick();
  });
  dialog.imgZoomTables.UserClick();
  EXPECT_EQ(dialog.txtTable.Text(), "PEEMPPAY");
  EXPECT_EQ(dialog.txtTableDesc.Text(), "Salaries");
  EXPECT_EQ(dialog.txtQarnCompany.Text(), erpsim::kDemoCompanyNumber);
  EXPECT_TRUE(dialog.ctlCheck.HasFocus());
  EXPECT_TRUE(dialog.cmdOK.Enabled());
  EXPECT_EQ(machine().settings().GetSetting("Marrowby", "DefaultQarnTable", "1"), "PEEMPPAY");
  EXPECT_TRUE(user.Boxes().empty());

  // The browser's Cancel chooses nothing: the table stays as it was.
  user.OnModal("frmTableSelect", [](forms::Form& form) {
    // Cancel is reached by its control name, since the form is not cast here.
    form.Controls<forms::CommandButton>("cmdCancel").UserClick();
  });
  dialog.imgZoomTables.UserClick();
  EXPECT_EQ(dialog.txtTable.Text(), "PEEMPPAY");
}

TEST_F(frmNewQarnTemplateTest, TheFileGoesIntoTheChosenFolderAndTheFolderIsRemembered) {
  struct Case {
    const char* folder;
    const char* path;
  };
  // A root folder is not given a second backslash: "C:\\" gives "C:\\Offer.dot", while
  // "C:\\Templates" gives "C:\\Templates\\Offer.dot".
  const Case cases[] = {{"C:\\", "C:\\Offer.dot"}, {"C:\\Templates", "C:\\Templates\\Offer.dot"}};
  // The subfolder must exist before the dialog is pointed at it.
  machine().files().CreateFolders("C:\\Templates");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    // A running Word is needed so that the new file becomes its active document.
    auto app = word.StartWord();
    auto& dialog = OpenInWord();
    dialog.ctlDirectory.SetPath(c.folder);
    FillIn(dialog, "Offer", true);
    dialog.cmdOK.UserClick();
    EXPECT_TRUE(user.Boxes().empty());
    EXPECT_EQ(context().NewTemplatePath, c.path);
    // The new file is a copy of the Word base template, and the chosen folder is remembered under
    // DefaultDirectory.
    EXPECT_EQ(Contents(c.path), WordBase());
    EXPECT_EQ(app->ActiveDocument()->FullName(), c.path);
    EXPECT_EQ(machine().settings().GetSetting("Marrowby", "DefaultDirectory", "1"), c.folder);
    // After OK no form of the dialog stays loaded.
    EXPECT_EQ(LoadedForms(), 0);
    // The name is the ERP's key: the second case needs it free again.
    erp.database().Prepare("DELETE FROM templates WHERE name = 'Offer.dot'").Run();
  }
  // The next dialog starts in the folder used last.
  EXPECT_EQ(OpenInWord().ctlDirectory.Path(), "C:\\Templates");
}

// Each case sets up one reason the template cannot be made. Three of them show one critical box,
// Text(349) with the path involved. For example, "..\\..\\Offer" is refused as folder +
// "\\..\\..\\Offer.dot". A name the ERP already holds (the demo template's name less its last four
// characters) gets one registration attempt and a box whose text is not checked.
TEST_F(frmNewQarnTemplateTest, NothingIsLostWhenTheTemplateCannotBeMade) {
  const std::string folder = UserTemplates();
  const std::string existing = platform::system::JoinPath(folder, "Offer.dot");
  const std::string base = platform::system::JoinPath(folder, kWordBaseTemplate);
  struct Case {
    const char* what;
    std::function<void()> before;
    std::string name;
    std::string box;  // the message shown
    std::size_t registrations;
  };
  const std::vector<Case> cases = {
      {"a file of that name in the folder",
       [&] { machine().files().WriteFile(existing, "the user's own"); }, "Offer",
       Text(349) + ": " + existing, 0},
      {"a name with folder parts", [] {}, "..\\..\\Offer",
       Text(349) + ": " + folder + "\\..\\..\\Offer.dot", 0},
      {"the base template missing", [&] { machine().files().DeleteFile(base); }, "Other",
       Text(349) + ": " + base, 0},
      {"a name the ERP holds already", [&] { word.test().InstallBaseTemplates(); },
       std::string(erpsim::kDemoWordTemplate).substr(0, erpsim::kDemoWordTemplate.size() - 4), "",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Setups are not undone between cases. The user's file written first is still there when the
    // later cases run.
    c.before();
    // Clearing the log makes Registrations count only this case's attempts.
    erp.log().Clear();
    const auto before = user.Boxes().size();
    auto& dialog = OpenInWord();
    dialog.ctlDirectory.SetPath(folder);
    FillIn(dialog, c.name, true);
    user.WillAnswer(forms::vbOK);
    dialog.cmdOK.UserClick();
    ASSERT_EQ(user.Boxes().size() - before, 1u);
    if (!c.box.empty()) {
      EXPECT_EQ(user.Boxes().back().prompt, c.box);
      EXPECT_EQ(user.Boxes().back().buttons, forms::vbOKOnly | forms::vbCritical);
    }
    EXPECT_EQ(Registrations(), c.registrations);
    // After every failure the dialog stays visible for another try.
    EXPECT_TRUE(dialog.Visible());  // the dialog stays for another try
    dialog.cmdCancel.UserClick();
  }
  // The user's own file is never overwritten, and no file of the ERP-held name appears in the
  // folder.
  EXPECT_EQ(Contents(existing), "the user's own");
  EXPECT_FALSE(machine().files().FileExists(
      platform::system::JoinPath(folder, std::string(erpsim::kDemoWordTemplate))));
}

// Cancel after a complete fill opens no document, sets no path and registers nothing.
TEST_F(frmNewQarnTemplateTest, CancelInWordOpensNothing) {
  auto app = word.StartWord();
  auto& dialog = OpenInWord();
  FillIn(dialog, "Offer", true);
  dialog.cmdCancel.UserClick();
  EXPECT_EQ(LoadedForms(), 0);
  EXPECT_TRUE(context().NewTemplatePath.empty());
  EXPECT_EQ(app->Documents()->Count(), 0);
  EXPECT_EQ(Registrations(), 0u);
}

}  // namespace
}  // namespace designer::admin
