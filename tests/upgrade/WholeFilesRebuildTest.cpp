// A conversion on a disk that fills up leaves the template whole and nothing the run made for
// itself; a link planted at the conversion log's name is never written through.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/system/FileSystem.h"
#include "tests/upgrade/RebuildFixture.h"
#include "upgrade/RewendleState.h"

namespace upgrade {
namespace {

namespace forms = platform::forms;

using WholeFilesRebuild = RewendleRebuildTest;

TEST_F(WholeFilesRebuild, ADiskThatFillsLeavesTheTemplateWholeAndNoWorkFileOrSafetyCopy) {
  WriteBase(5);
  WriteTemplate(kTemplate, 3);
  const std::string before = Bytes(kTemplate);
  auto& disk = machine().files().disk();
  // Each case names the step where the disk fills and whether a backup is made. fill sets up the
  // failure, and left is what C:\Templates must then hold.
  const struct {
    const char* fills;
    bool backup;
    std::function<void()> fill;
    std::set<std::string> left;
  } cases[] = {
      {"while the backup is written", true, [&] { disk.Limit(before.size() / 2); }, {"Offer.dot"}},
      {"while the base template is copied beside the template",
       false,
       [&] { disk.Limit(before.size() + 100); },
       {"Offer.dot"}},
      {"while the rebuilt template replaces the template",
       true,
       [&] {
         // The disk fills just after Word writes a work file (a name starting with "~"). The
         // backup is made by then, so bk1 stays.
         wordFiles().afterWrite = [&](std::string_view path) {
           if (platform::system::FileNameOf(path).starts_with("~")) disk.Limit(0);
         };
       },
       {"Offer.dot", "Offer.dot.bk1"}},
  };
  auto& window = Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fills);
    window.chkBackup.SetValue(c.backup ? forms::vbChecked : forms::vbUnchecked);
    c.fill();
    user.WillAnswer(forms::vbYes).WillAnswer(forms::vbOK, "Disk full");

    EXPECT_FALSE(ClickConvert(window, kTemplate));

    EXPECT_EQ(user.Boxes().back().icon, forms::vbCritical);
    // Whatever the step, the template keeps its bytes from before.
    EXPECT_EQ(Bytes(kTemplate), before);
    EXPECT_EQ(HostEntries("C:\\Templates"), c.left);
    EXPECT_TRUE(TempEntries().empty()) << "the safety copy goes once the template is whole";
    EXPECT_FALSE(WordRunning());

    // The limit and the hook are cleared, and the kept bk1 is deleted. This lets the next case
    // make bk1 again and find only the entries it expects.
    disk.Limit(std::nullopt);
    wordFiles().afterWrite = nullptr;
    if (c.left.contains("Offer.dot.bk1"))
      machine().files().DeleteFile(kTemplate + std::string(".bk1"));
  }
}

TEST_F(WholeFilesRebuild, ALinkAtTheLogsNameIsRefusedAndTheConversionStillDone) {
  WriteBase(5);
  WriteTemplate(kTemplate, 3);
  auto& window = Open();
  window.chkBackup.SetValue(forms::vbUnchecked);
  // The log path is taken from the process's state.
  const auto& log = process().State<RewendleState>().LogFile;
  const std::filesystem::path victim = machine().files().HostPath("C:\\Templates\\notes.txt");
  std::ofstream(victim) << "precious";
  // The folder is made so that the link can be placed at the log's name on the host, pointing at
  // notes.txt.
  machine().files().CreateFolders(platform::system::FolderOf(log));
  std::filesystem::create_symlink(victim, machine().files().HostPathToWrite(log));
  // Writing the log through the link fails with a Path/File access error box, and the conversion
  // still reports that it is done.
  user.WillAnswer(forms::vbYes)
      .WillAnswer(forms::vbOK, "Path/File access error")
      .WillAnswer(forms::vbOK, "has been converted");

  EXPECT_TRUE(ClickConvert(window, kTemplate));

  // The file the link points at keeps its content, and the link itself is left in place.
  EXPECT_EQ(Bytes("C:\\Templates\\notes.txt"), "precious");
  EXPECT_TRUE(std::filesystem::is_symlink(machine().files().HostPathToWrite(log)));
}

}  // namespace
}  // namespace upgrade
