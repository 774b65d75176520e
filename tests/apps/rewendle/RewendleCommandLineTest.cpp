// The rewendle program's command line: its arguments, and the window driven as a user would.
#include "apps/rewendle/Rewendle.h"

#include <sstream>

#include "tests/upgrade/RebuildFixture.h"

namespace rewendle {
namespace {

namespace forms = platform::forms;

TEST(RewendleWindowCommandLine, ArgumentsAreAPathAndAtMostNoBackup) {
  const struct {
    std::vector<const char*> args;
    bool valid;
    bool backup;
  } cases[] = {
      {{"Offer.dot"}, true, true},
      {{"--no-backup", "Offer.dot"}, true, false},
      {{"Offer.dot", "--no-backup"}, true, false},
      {{}, false, true},
      {{"--no-backup"}, false, true},
      {{"--no-backup", "--no-backup", "Offer.dot"}, false, true},
      {{"Offer.dot", "Letter.dot"}, false, true},
      {{"--log"}, false, true},
      {{"--backup", "Offer.dot"}, false, true},
  };
  for (const auto& c : cases) {
    std::vector<const char*> argv{"rewendle"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const auto commandLine = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    ASSERT_EQ(commandLine.has_value(), c.valid) << argv.size();
    if (!commandLine) continue;
    EXPECT_EQ(commandLine->templatePath, "Offer.dot");
    EXPECT_EQ(commandLine->backup, c.backup);
  }
}

using RewendleWindowProgram = upgrade::RewendleTest;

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
    if (c.message) user.WillAnswer(forms::vbOK, c.message);
    std::ostringstream err;
    EXPECT_EQ(rewendle::Run(machine(), {c.path, true}, err), c.status);
    EXPECT_EQ(err.str(), c.status == 2 ? kUsage : "");
    EXPECT_EQ(machine().RunningProcess(kExeName), nullptr) << "the window unloaded";
  }
}

using RewendleRebuildProgram = upgrade::RewendleRebuildTest;

TEST_F(RewendleRebuildProgram, AVersion3TemplateIsRebuiltOnTheShippedBaseTemplate) {
  const char* base = "Qarn Related Word Template - Base.dot";
  std::filesystem::copy_file(std::filesystem::path(KELVANE_PROGRAM_DIR) / base,
                             machine().files().HostPath(machine().UserTemplatesFolder()) / base);
  WriteTemplate(upgrade::kTemplate, 3);
  user.WillAnswer(forms::vbOK, "rebuilds a Word template")
      .WillAnswer(forms::vbYes, "has version 3; the current base template has version 5")
      .WillAnswer(forms::vbOK, "has been converted");
  std::ostringstream err;
  EXPECT_EQ(rewendle::Run(machine(), {upgrade::kTemplate, true}, err), 0);
  EXPECT_EQ(err.str(), "");

  auto word = StartWord();
  auto rebuilt = word->Documents()->Open(upgrade::kTemplate);
  EXPECT_EQ(*rebuilt->CustomDocumentProperties()->Item("Kelvane 5")->Value().Get<std::int32_t>(),
            5);
  EXPECT_EQ(rebuilt->FormFields()->Count(), 2);
  word->Quit(platform::word::wdDoNotSaveChanges);
  EXPECT_TRUE(machine().files().FileExists("C:\\Templates\\Offer.dot.bk1"));
}

}  // namespace
}  // namespace rewendle
