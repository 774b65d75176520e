// The upgrade window: the template check, the path check as the focus leaves the path box, the
// lists, the status, and what works while the path is wrong.
#include "upgrade/frmMain.h"

#include "platform/system/FileAttributes.h"
#include "tests/upgrade/RewendleFixture.h"
#include "upgrade/RewendleState.h"

namespace upgrade {
namespace {

namespace forms = platform::forms;

using RewendleWindow = RewendleTest;

TEST_F(RewendleWindow, TheStartMessageComesBeforeTheWindowLoads) {
  // Open shows the start box, answered by the fixture, so exactly one box is recorded before the
  // window's own state is checked.
  auto& window = Open();
  ASSERT_EQ(user.Boxes().size(), 1u);
  const auto& start = user.Boxes()[0];
  EXPECT_EQ(start.prompt,
            "This program rebuilds a Word template on the current base template: the template "
            "keeps its text and fields and takes the base template's styles, macros, toolbars and "
            "version.\r\n\r\nChoose the template in the lists or type its path, then click "
            "Convert. While \"Make a backup\" is ticked, a numbered copy of the template is kept "
            "first.\r\n\r\nClose Word before you convert a template.");
  EXPECT_EQ(start.icon, forms::vbInformation);
  EXPECT_EQ(start.title, "Template Upgrade");
  EXPECT_EQ(window.Caption(), "Template Upgrade");
  EXPECT_EQ(window.chkBackup.Value(), forms::vbChecked);
  EXPECT_EQ(window.filTemplate.Pattern(), "*.dot");
  EXPECT_EQ(window.mnuFileExit(1).Caption(), "Exit");
  EXPECT_EQ(window.mnuFileExit(1).ParentMenu(), &window.mnuFile(1));
  EXPECT_EQ(window.mnuViewLogFile(1).Caption(), "Log File");
  EXPECT_EQ(window.mnuHelpAbout(1).Caption(), "About");
  EXPECT_EQ(window.HelpContextID(), 90);
  // The log file's path is kept in the process state that the window sets up.
  EXPECT_EQ(process().State<RewendleState>().LogFile,
            "C:\\Program Files\\Kelvane\\log\\hisconv.log");
}

TEST_F(RewendleWindow, TemplateOkTestsExistenceThenReadOnlyThenTheFileNamesExtension) {
  // Offer.DOT and Offer.dotx must pass, while Offer.do, Offer and a file in the "my.dotfiles"
  // folder must fail, which shows that the extension is taken from the file name and not from
  // anywhere in the path.
  for (const char* name : {"Offer.DOT", "Offer.dotx", "Offer.do", "Offer", "Notes.txt"})
    WriteFile(std::string("C:\\Templates\\") + name);
  machine().files().CreateFolders("C:\\Templates\\my.dotfiles");
  WriteFile("C:\\Templates\\my.dotfiles\\offer");
  // Notes.txt is both read-only and not a template, and expecting kReadOnly for it shows that the
  // read-only check comes before the extension check.
  platform::system::SetAttr(machine().files(), "C:\\Templates\\Notes.txt",
                            platform::system::vbReadOnly);
  auto& window = Open();

  // An icon of 0 means a plain box. Only the unknown drive, which fails in the file system itself,
  // is expected to show a critical box.
  const struct {
    const char* path;
    const char* message;  // nullptr: the path passes
    long icon;
  } cases[] = {
      {"C:\\Templates\\Missing.dot", kNotFound, 0},
      {"", kNotFound, 0},
      {"C:\\Templates\\Notes.txt", kReadOnly, 0},
      {"C:\\Templates\\Offer.DOT", nullptr, 0},
      {"C:\\Templates\\Offer.dotx", nullptr, 0},
      {"C:\\Templates\\Offer.do", kNotWordTemplate, 0},
      {"C:\\Templates\\Offer", kNotWordTemplate, 0},
      {"C:\\Templates\\my.dotfiles\\offer", kNotWordTemplate, 0},
      {"Q:\\Offer.dot", "Path not found", forms::vbCritical},  // a drive the machine has not
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const std::size_t before = user.Boxes().size();
    // An answer is queued only when a box is expected, and a passing path must leave the count of
    // boxes unchanged.
    if (c.message) user.WillAnswer(forms::vbOK);
    EXPECT_EQ(window.TemplateOk(c.path), c.message == nullptr);
    if (!c.message) {
      EXPECT_EQ(user.Boxes().size(), before);
      continue;
    }
    ASSERT_EQ(user.Boxes().size(), before + 1);
    EXPECT_EQ(user.Boxes().back().prompt, c.message);
    EXPECT_EQ(user.Boxes().back().icon, c.icon);
    EXPECT_EQ(user.Boxes().back().title, "Template Upgrade");
  }
}

// The status text set beforehand stays "Done" only if no conversion started, and the focus has to
// go back to the path box for the user to correct it.
TEST_F(RewendleWindow, AnEmptyPathLeftForConvertIsRefusedAndNothingIsConverted) {
  auto& window = Open();
  window.txtTemplateName.UserFocus();
  // What an earlier conversion left in the status bar: a conversion that ran would clear it.
  window.staConversion.Panels()(1).SetText("Done");
  user.WillAnswer(forms::vbOK, kNotFound);
  window.cmdConvert.UserClick();
  EXPECT_TRUE(window.txtTemplateName.HasFocus());
  EXPECT_EQ(window.staConversion.Panels()(1).Text(), "Done");
}

TEST_F(RewendleWindow, HelpTheMenusAndCancelWorkWhileThePathIsWrong) {
  // The same scripted user serves both passes, so its counts add up: two modal forms and one start
  // box per pass give 2 and 1 in the first pass and 4 and 2 in the second.
  for (bool byMenu : {false, true}) {
    SCOPED_TRACE(byMenu ? "File > Exit" : "Cancel");
    auto& window = Open();
    window.txtTemplateName.UserType("C:\\Templates\\Missing.dot");
    window.cmdHelp.UserClick();
    ASSERT_FALSE(machine().help().Calls().empty());
    EXPECT_EQ(machine().help().Calls().back().context, 90);
    // Each modal form is unloaded as soon as it opens, so the menu clicks return and the window is
    // still usable.
    user.OnModal("frmLog", [](forms::Form& form) { form.Unload(); });
    user.OnModal("frmAbout", [](forms::Form& form) { form.Unload(); });
    window.mnuViewLogFile(1).UserClick();
    window.mnuHelpAbout(1).UserClick();
    EXPECT_EQ(user.ModalForms().size(), byMenu ? 4u : 2u);
    (byMenu ? window.mnuFileExit(1) : static_cast<forms::Control&>(window.cmdCancel)).UserClick();
    EXPECT_FALSE(window.IsLoaded());
    EXPECT_TRUE(process().ended()) << "unloading the window ends the program";
    EXPECT_EQ(user.Boxes().size(), byMenu ? 2u : 1u) << "only the start messages";
  }
}

// "C:\\" already ends in a backslash, so it gets no second one, while "C:\\Templates" gets one
// before the file name.
TEST_F(RewendleWindow, AFileClickedPutsOneBackslashBetweenFolderAndName) {
  WriteFile("C:\\Offer.dot");
  WriteFile("C:\\Templates\\Letter.dot");
  auto& window = Open();
  const struct {
    const char* folder;
    const char* file;
    const char* path;
  } cases[] = {{"C:\\", "Offer.dot", "C:\\Offer.dot"},
               {"C:\\Templates", "Letter.dot", "C:\\Templates\\Letter.dot"}};
  for (const auto& c : cases) {
    window.dirTemplate.UserOpen(c.folder);
    EXPECT_EQ(window.filTemplate.Path(), c.folder);
    window.filTemplate.UserSelect(c.file);
    EXPECT_EQ(window.txtTemplateName.Text(), c.path);
    EXPECT_TRUE(window.txtTemplateName.HasFocus());
  }
}

// Typing one character clears both the status and the progress. The 300 x's then bring the text to
// 301 characters, which the box cuts to 256.
TEST_F(RewendleWindow, EditingThePathClearsTheStatusAndTheProgressAndTakesNoMoreThan256) {
  auto& window = Open();
  // As a conversion that succeeded leaves them.
  window.staConversion.Panels()(1).SetText("The log line is written.");
  window.prgConversion.SetValue(100);
  window.txtTemplateName.UserType("C");
  EXPECT_EQ(window.staConversion.Panels()(1).Text(), "");
  EXPECT_EQ(window.prgConversion.Value(), 0);

  window.txtTemplateName.UserType(std::string(300, 'x'));
  EXPECT_EQ(window.txtTemplateName.Text().size(), 256u);
}

class RewendleWindowDrive : public RewendleTest {
 protected:
  // This fixture has a drive d: that the machine cannot read.
  RewendleWindowDrive() : RewendleTest(/*withMissingDrive=*/true) {}
};

TEST_F(RewendleWindowDrive, ADriveThatIsNotReadyIsToldAndTheListGoesBack) {
  auto& window = Open();
  const std::string folder = window.dirTemplate.Path();
  user.WillAnswer(forms::vbOK, "Path not found");
  // Choosing d: shows "Path not found" under the process title, then sets the drive list back to
  // c: and leaves the folder list on its earlier folder.
  window.drvTemplate.UserSelect("d:");
  EXPECT_EQ(user.Boxes().back().title, "Rewendle") << "the program's default title";
  EXPECT_EQ(window.drvTemplate.Drive(), "c:");
  EXPECT_EQ(window.dirTemplate.Path(), folder);
}

}  // namespace
}  // namespace upgrade
