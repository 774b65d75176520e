// The rewendle program's command line: its arguments, and the window driven as a user would.
#include "apps/rewendle/Rewendle.h"

#include <sstream>

#include "tests/upgrade/RebuildFixture.h"
#include "upgrade/ConversionLog.h"

namespace rewendle {
namespace {

namespace forms = platform::forms;

// Each row's arguments follow the program name, and an empty result means the line was refused.
// Going by the rows, a conversion takes exactly one path plus at most one --no-backup on either
// side of it, while --log and --about must each stand alone.
TEST(RewendleWindowCommandLine, ArgumentsAreAPathAndAtMostNoBackupOrOneWindow) {
  using Kind = CommandLine::Kind;
  // Because kind defaults to Convert, only the --log and --about rows need to name it; the refused
  // rows never reach the kind check.
  const struct {
    std::vector<const char*> args;
    bool valid;
    bool backup;
    Kind kind = Kind::Convert;
  } cases[] = {
      {{"Offer.dot"}, true, true},
      {{"--no-backup", "Offer.dot"}, true, false},
      {{"Offer.dot", "--no-backup"}, true, false},
      {{"--log"}, true, true, Kind::Log},
      {{"--about"}, true, true, Kind::About},
      {{}, false, true},
      {{"--no-backup"}, false, true},
      {{"--no-backup", "--no-backup", "Offer.dot"}, false, true},
      {{"Offer.dot", "Letter.dot"}, false, true},
      {{"--log", "Offer.dot"}, false, true},
      {{"--about", "--log"}, false, true},
      {{"--backup", "Offer.dot"}, false, true},
  };
  for (const auto& c : cases) {
    // argv[0] is the program name, so the count includes it: {"Offer.dot"} gives a count of 2.
    std::vector<const char*> argv{"rewendle"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const auto commandLine = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    // The message prints the argument count to help pick out the row. ASSERT ends the whole test
    // at the first row that is wrongly accepted or refused.
    ASSERT_EQ(commandLine.has_value(), c.valid) << argv.size();
    if (!commandLine) continue;
    EXPECT_EQ(commandLine->kind, c.kind);
    // Only a conversion carries a path; Log and About leave templatePath empty.
    EXPECT_EQ(commandLine->templatePath, c.kind == Kind::Convert ? "Offer.dot" : "");
    EXPECT_EQ(commandLine->backup, c.backup);
  }
}

using RewendleWindowProgram = upgrade::RewendleTest;

// A path that passes the window's checks fills the name box, unchecks the backup box when backup
// is false, and moves the focus to Convert. The OK answer is for the start message.
TEST_F(RewendleWindowProgram, NoBackupClearsTheBackupBoxOfAPathThatPasses) {
  WriteFile("C:\\Templates\\Offer.dot");
  user.WillAnswer(forms::vbOK, "rebuilds a Word template");
  auto window = ShowWindow(machine());
  ASSERT_TRUE(ChooseTemplate(*window, {"C:\\Templates\\Offer.dot", /*backup=*/false}));
  EXPECT_EQ(window->txtTemplateName.Text(), "C:\\Templates\\Offer.dot");
  EXPECT_EQ(window->chkBackup.Value(), forms::vbUnchecked);
  EXPECT_TRUE(window->cmdConvert.HasFocus());
  window->Unload();
}

// A path refused while it is being chosen exits 2 with the usage text. A path that passes but
// whose conversion fails exits 1 with a single line naming the path.
TEST_F(RewendleWindowProgram, ARefusedPathExits2WithTheUsageAndConvertsNothing) {
  WriteFile("C:\\Templates\\Offer.txt");
  WriteFile("C:\\Templates\\Offer.dot");
  const struct {
    const char* path;
    const char* message;  // nullptr: the path passes
    int status;
  } cases[] = {
      {"C:\\Templates\\Missing.dot", upgrade::kNotFound, 2},
      {"C:\\Templates\\Offer.txt", upgrade::kNotWordTemplate, 2},
      // A machine without Word has no base template.
      {"C:\\Templates\\Offer.dot",
       "The base template \\Qarn Related Word Template - Base.dot cannot be found.", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    user.WillAnswer(forms::vbOK, "rebuilds a Word template");
    // Every row here has a message, so each run queues two answers: one for the start message and
    // one for the row's box.
    if (c.message) user.WillAnswer(forms::vbOK, c.message);
    std::ostringstream err;
    // Both output streams are the same one, so the comparison covers anything written to either.
    EXPECT_EQ(rewendle::Run(machine(), {c.path, true}, err, err), c.status);
    EXPECT_EQ(err.str(), c.status == 2 ? std::string(kUsage)
                                       : "rewendle: the template " + std::string(c.path) +
                                             " was not converted\n");
    // The window's process must be gone after each run, so the next row starts from a fresh
    // window.
    EXPECT_EQ(machine().RunningProcess(kExeName), nullptr) << "the window unloaded";
  }
}

using RewendleLogProgram = upgrade::RewendleTest;

// A conversion log line is written through a separate process. Log prints each entry's fields
// joined by tabs, About prints its own rows, and neither shows a box, not even the start message.
TEST_F(RewendleLogProgram, LogAndAboutPrintTheirWindowsRowsWithoutTheStartMessage) {
  auto writer = machine().StartProcess({.exeName = "Rewendle"});
  upgrade::modGeneral::AppendConversionLogLine(
      *writer, upgrade::modGeneral::LogFilePath(*writer),
      {"1/5/2026 9:00:00 AM", "C:\\Templates\\Offer.dot", 3, 5, "No backup"});
  std::ostringstream log, about, err;
  EXPECT_EQ(rewendle::Run(machine(), {.kind = CommandLine::Kind::Log}, log, err), 0);
  EXPECT_EQ(log.str(), "1/5/2026 9:00:00 AM\tC:\\Templates\\Offer.dot\t3\t5\tNo backup\n");
  EXPECT_EQ(rewendle::Run(machine(), {.kind = CommandLine::Kind::About}, about, err), 0);
  EXPECT_NE(about.str().find("\n   Template Upgrade\t"), std::string::npos) << about.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_TRUE(user.Boxes().empty());
}

using RewendleRebuildProgram = upgrade::RewendleRebuildTest;

// The shipped base template is copied into the user templates folder so the rebuild can find it.
// The Yes answer accepts rebuilding the version 3 template on version 5.
TEST_F(RewendleRebuildProgram, AVersion3TemplateIsRebuiltOnTheShippedBaseTemplate) {
  const char* base = "Qarn Related Word Template - Base.dot";
  std::filesystem::copy_file(std::filesystem::path(KELVANE_PROGRAM_DIR) / base,
                             machine().files().HostPath(machine().UserTemplatesFolder()) / base);
  WriteTemplate(upgrade::kTemplate, 3);
  user.WillAnswer(forms::vbOK, "rebuilds a Word template")
      .WillAnswer(forms::vbYes, "has version 3; the current base template has version 5")
      .WillAnswer(forms::vbOK, "has been converted");
  std::ostringstream err;
  EXPECT_EQ(rewendle::Run(machine(), {upgrade::kTemplate, true}, err, err), 0);
  EXPECT_EQ(err.str(), "");

  auto word = StartWord();
  auto rebuilt = word->Documents()->Open(upgrade::kTemplate);
  // The rebuilt template carries property "Kelvane 5" with the value 5 and has two form fields.
  // Backup was requested, so Offer.dot.bk1 must appear beside it.
  EXPECT_EQ(*rebuilt->CustomDocumentProperties()->Item("Kelvane 5")->Value().Get<std::int32_t>(),
            5);
  EXPECT_EQ(rebuilt->FormFields()->Count(), 2);
  // Word quits without saving, so the check itself leaves the file unchanged.
  word->Quit(platform::word::wdDoNotSaveChanges);
  EXPECT_TRUE(machine().files().FileExists("C:\\Templates\\Offer.dot.bk1"));
}

}  // namespace
}  // namespace rewendle
