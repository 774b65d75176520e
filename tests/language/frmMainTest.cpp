// The language switch window: its start, the check of the choice, and Convert end to end on an
// installed desktop (Word templates and Excel switched, the log, the recorded language).
#include "language/frmMain.h"

#include "language/GlossendState.h"
#include "platform/word/Application.h"
#include "tests/language/GlossendDesktop.h"

namespace language {
namespace {

namespace forms = platform::forms;
using platform::system::Hive;
using platform::system::RegistryValue;

class GlossendWindow : public GlossendDesktop {
 protected:
  // A new start of the program (closing the window ends the one before).
  std::shared_ptr<frmMain> Show() {
    // Each Show starts a new process, so State() and glossend_ always refer to the latest start.
    glossend_ = m->StartProcess({.exeName = "Glossend", .title = "Glossend"});
    auto window = forms::New<frmMain>(*glossend_);
    // The start check runs inside Show. When it fails, the process ends and the window never
    // becomes visible, as the first test checks.
    glossend_->RunAtBoundary([&] { window->Show(); });
    return window;
  }
  // A missing value deletes the registry entry under the product key, so the path where nothing is
  // recorded can be reached.
  void SetValue(std::string_view name, std::optional<std::string> value) {
    if (value)
      m->registry().SetValue(Hive::CurrentUser, common::kProductKey, name,
                             RegistryValue::String(*value));
    else
      m->registry().DeleteValue(Hive::CurrentUser, common::kProductKey, name);
  }
  // Dereferences the query result directly, so only tests that know the value exists may call it.
  std::string OfficeLanguage() {
    return m->registry()
        .QueryValue(Hive::CurrentUser, common::kProductKey, "UILANGUAGE OFFICE")
        ->AsString();
  }
  // The user chooses the language's name and moves on to Convert; whether the check passed.
  bool Choose(frmMain& window, const std::string& name) {
    // Every entry whose text equals the name is selected. A name that matches nothing, such as "",
    // selects nothing.
    for (int i = 0; i < window.cmbLanguages.ListCount(); ++i)
      if (window.cmbLanguages.List(i) == name) window.cmbLanguages.UserSelect(i);
    // The check runs as the list loses focus to Convert, and its result decides whether the focus
    // moves. For example, a blocked move returns false.
    return window.cmdConvert.UserFocus();
  }
  GlossendState& State() { return glossend_->State<GlossendState>(); }
  // The fields of a log line.
  static std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    // A plain comma split with no quoting. For example, ",,,,New Qarn Template.dot,The file cannot
    // be found." gives six fields, the first four of them empty.
    for (auto comma = line.find(','); comma != std::string::npos; comma = line.find(',', at)) {
      fields.push_back(line.substr(at, comma - at));
      at = comma + 1;
    }
    fields.push_back(line.substr(at));
    return fields;
  }
  std::shared_ptr<platform::system::Process> glossend_;

  void ExpectHeader(const std::string& line, const std::string& application,
                    const std::string& from, const std::string& to) {
    const auto fields = Fields(line);
    // A header line has six fields: a non-empty first field, then the application, the from and to
    // language names, and two empty fields.
    ASSERT_EQ(fields.size(), 6u) << line;
    EXPECT_FALSE(fields[0].empty());
    EXPECT_EQ(std::vector(fields.begin() + 1, fields.end()),
              (std::vector<std::string>{application, from, to, "", ""}));
  }
};

// Without a recorded code, a critical box under the switch's title tells the user, and the process
// ends inside Show.
TEST_F(GlossendWindow, WithoutARecordedLanguageTheProgramEndsBeforeTheWindowShows) {
  SetValue("UILANGUAGE OFFICE", std::nullopt);
  user.WillAnswer(forms::vbOK, "is not recorded on this machine.\r\nRun the Kelvane installation");
  auto window = Show();
  EXPECT_TRUE(glossend_->ended());
  EXPECT_FALSE(window->Visible());
  EXPECT_EQ(user.Boxes().back().icon, forms::vbCritical);
  EXPECT_EQ(user.Boxes().back().title, "Language Switch");
}

// "P1" finds its table name. Lower-case "p1" finds none, so the current text stays empty, and "30"
// gives Dutch. In every case the list holds 16 sorted names.
TEST_F(GlossendWindow, TheRecordedCodeNamesTheCurrentLanguageAsTheTableSpellsIt) {
  for (const auto& [code, name] :
       {std::pair{"P1", "Portuguese (Brazil)"}, std::pair{"p1", ""}, std::pair{"30", "Dutch"}}) {
    SetValue("UILANGUAGE OFFICE", code);
    auto window = Show();
    EXPECT_EQ(window->txtLanguageCurrent.Text(), name) << code;
    EXPECT_EQ(window->cmbLanguages.ListCount(), 16);
    EXPECT_EQ(window->cmbLanguages.List(0), "Czech") << "sorted";
    window->Unload();
  }
}

TEST_F(GlossendWindow, TheChoiceIsCheckedAsTheFocusLeavesTheList) {
  // Removing the Dutch library and adding a Spanish one makes both refusals reachable: the library
  // for the current language is missing, and the library for the chosen language is missing.
  m->files().DeleteFile(m->ProgramFolder() + "\\lang\\reszdl30.dll");
  m->files().WriteFile(m->ProgramFolder() + "\\lang\\reszdl50.dll", "GetPrestow 405 Espanol\n");
  struct Case {
    const char* name;
    std::optional<std::string> current;  // recorded before the window opens
    std::string choice;                  // "" chooses nothing
    const char* message;                 // "" passes
    const char* from;
    const char* to;
  } cases[] = {
      {"no choice", "20", "", "Choose the language to switch to.", "", ""},
      {"the current language's library missing", "30", "Spanish",
       "The language library reszdl30.dll is not installed.", "", ""},
      {"the chosen library missing", "20", "Dutch",
       "The language library reszdl30.dll is not installed.", "", ""},
      {"the same language", "20", "English", "", "20", "20"},
  };
  // A box is expected only when the case has a message, and Choose returns true exactly when it
  // has none. FromCode and ToCode are set only by a passing check, so they stay empty on a refusal
  // in a new process.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetValue("UILANGUAGE OFFICE", c.current);
    auto window = Show();
    if (*c.message) user.WillAnswer(forms::vbOK, c.message);
    EXPECT_EQ(Choose(*window, c.choice), !*c.message);
    EXPECT_EQ(State().FromCode, c.from);
    EXPECT_EQ(State().ToCode, c.to);
    window->Unload();
  }
  // A refused choice leaves what the last check set.
  auto window = Show();
  // Spanish passes and sets 20 to 50. Dutch is then refused because library 30 is missing, and the
  // codes from the Spanish check stay.
  ASSERT_TRUE(Choose(*window, "Spanish"));
  user.WillAnswer(forms::vbOK, "reszdl30.dll is not installed.");
  EXPECT_FALSE(Choose(*window, "Dutch"));
  EXPECT_EQ(State().FromCode, "20");
  EXPECT_EQ(State().ToCode, "50");
}

// One Convert to Dutch writes one header each for Word and Excel and records "30". It updates the
// current text, returns the window to its height before Convert and enables Cancel again. It also
// swaps the bars in both templates and in Excel. Converting back adds two more lines and restores
// the English bars.
TEST_F(GlossendWindow, ConvertSwitchesWordAndExcelAndBack) {
  auto window = Show();
  const long shortHeight = window->Height();
  ASSERT_TRUE(Choose(*window, "Dutch"));
  user.WillAnswer(forms::vbOK, "have been switched from English to Dutch.");
  window->cmdConvert.UserClick();
  EXPECT_EQ(user.Boxes().back().prompt,
            "The menus and toolbars have been switched from English to Dutch.");
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 2u);
  ExpectHeader(lines[0], "Word integration", "English", "Dutch");
  ExpectHeader(lines[1], "Excel integration", "English", "Dutch");
  EXPECT_EQ(OfficeLanguage(), "30");
  EXPECT_EQ(window->txtLanguageCurrent.Text(), "Dutch");
  EXPECT_EQ(window->Height(), shortHeight) << "the frame is out of view again";
  EXPECT_TRUE(window->cmdCancel.Enabled());
  EXPECT_TRUE(TemplateHasBar(StartupTemplate(), "Qarn Nieuw"));
  EXPECT_TRUE(TemplateHasBar(BaseTemplate(), "Qarn Ontwerp"));
  EXPECT_TRUE(ExcelHasBar("Qarn Uitvoering"));

  ASSERT_TRUE(Choose(*window, "English"));
  user.WillAnswer(forms::vbOK, "from Dutch to English.");
  window->cmdConvert.UserClick();
  EXPECT_EQ(LogLines().size(), 4u);
  EXPECT_EQ(OfficeLanguage(), "20");
  EXPECT_TRUE(TemplateHasBar(StartupTemplate(), "Qarn New"));
  EXPECT_TRUE(TemplateHasBar(BaseTemplate(), "Qarn Design"));
  EXPECT_TRUE(ExcelHasBar("Qarn Runtime"));
}

// A running Word stops Convert after the box asking to close applications: nothing is logged and
// the code stays "20". Word is quit at the end so it does not outlive the test.
TEST_F(GlossendWindow, ARunningWordSwitchesNothing) {
  auto word = platform::word::Application::Start(m.machine());
  auto window = Show();
  ASSERT_TRUE(Choose(*window, "Dutch"));
  user.WillAnswer(forms::vbOK, "Close these applications");
  window->cmdConvert.UserClick();
  EXPECT_TRUE(LogLines().empty());
  EXPECT_EQ(OfficeLanguage(), "20");
  word->Quit();
}

TEST_F(GlossendWindow, ConvertWithNoChoicePassedDoesNothing) {
  auto window = Show();
  // Focus is moved away without any language chosen, so no check passes and Convert has no codes
  // to work with.
  window->cmdHelp.UserFocus();  // causes no check
  window->cmdConvert.UserClick();
  EXPECT_TRUE(user.Boxes().empty());
  EXPECT_TRUE(LogLines().empty());
  EXPECT_TRUE(window->cmdCancel.Enabled());
}

// The two registry flags decide whether Word is switched. With only the end-user part installed, a
// Word header is logged and image 3 is shown. With neither part, no Word header is logged, the
// label says not installed, and image 2 is shown. In both cases the base template keeps its
// English bar, because it is never opened, while Excel is switched.
TEST_F(GlossendWindow, TheInstalledWordPartsDecideWhatIsSwitched) {
  struct Case {
    const char* name;
    const char* designer;
    const char* endUser;
    bool header;
    std::string label;
  } cases[] = {
      {"Word for end users only", "0", "1", true, "Word integration"},
      {"no Word part", "0", "0", false, "Word integration\r\nis not installed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is removed so each case counts only its own lines.
    if (m->files().FileExists(LogPath())) m->files().DeleteFile(LogPath());
    SetValue("MS WORD TOOLS TEMPLATE DESIGNER", c.designer);
    SetValue("MS WORD TOOLS END USER", c.endUser);
    SetValue("UILANGUAGE OFFICE", "20");
    auto window = Show();
    ASSERT_TRUE(Choose(*window, "Dutch"));
    user.WillAnswer(forms::vbOK, "from English to Dutch.");
    window->cmdConvert.UserClick();
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), c.header ? 2u : 1u);
    if (c.header) ExpectHeader(lines[0], "Word integration", "English", "Dutch");
    ExpectHeader(lines.back(), "Excel integration", "English", "Dutch");
    EXPECT_EQ(window->lblWordIntegration.Caption(), c.label);
    EXPECT_EQ(window->imgProcess(0).Picture(), c.header ? "ImageList1:3" : "ImageList1:2");
    EXPECT_TRUE(TemplateHasBar(BaseTemplate(), "Qarn Design")) << "no template opened";
    EXPECT_TRUE(ExcelHasBar("Qarn Nieuw"));
    // Back to English for the next case.
    SetValue("MS WORD TOOLS TEMPLATE DESIGNER", "0");
    SetValue("MS WORD TOOLS END USER", "0");
    ASSERT_TRUE(Choose(*window, "English"));
    user.WillAnswer(forms::vbOK, "from Dutch to English.");
    window->cmdConvert.UserClick();
    window->Unload();
  }
}

// A deleted startup template gives its own box and a log line naming the file, yet the base
// template is still switched and a final box reports partial success. Exactly two boxes prove the
// read-only check was skipped for the missing file.
TEST_F(GlossendWindow, AMissingStartupTemplateIsLoggedAndTheBaseTemplateStillSwitched) {
  m->files().DeleteFile(StartupTemplate());
  auto window = Show();
  ASSERT_TRUE(Choose(*window, "Dutch"));
  user.WillAnswer(forms::vbOK, "The file " + StartupTemplate() + " cannot be found.");
  user.WillAnswer(forms::vbOK, "but not every step succeeded.");
  window->cmdConvert.UserClick();
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], ",,,,New Qarn Template.dot,The file cannot be found.");
  EXPECT_TRUE(TemplateHasBar(BaseTemplate(), "Qarn Ontwerp"));
  EXPECT_EQ(user.Boxes().size(), 2u) << "no read-only check";
}

TEST_F(GlossendWindow, TheMenusShowTheLogAndAboutModal) {
  auto window = Show();
  // Each handler unloads its form at once, so the modal call returns and the next menu can run.
  user.OnModal("frmLog", [](forms::Form& form) { form.Unload(); });
  user.OnModal("frmAbout", [](forms::Form& form) { form.Unload(); });
  window->mnuViewLogfile(1).UserClick();
  window->mnuHelpAbout(1).UserClick();
  EXPECT_EQ(user.ModalForms(), (std::vector<std::string>{"frmLog", "frmAbout"}));
  window->mnuFileExit(1).UserClick();
  EXPECT_FALSE(window->Visible());
}

}  // namespace
}  // namespace language
