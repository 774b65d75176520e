// What the desktop keeps and removes around a Papermint run, tried as another run in the same
// folder and as a planted link would try it: documents are kept under names claimed on disk, the
// folder's probe follows no link, and a request ended without a message is not a success.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "apps/desktop/KeepDocuments.h"
#include "apps/desktop/OutputFolder.h"
#include "apps/desktop/PapermintRun.h"
#include "platform/ooxml/word/DocxFiles.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/FileSystem.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/Range.h"
#include "platform/word/WordHost.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
namespace word = platform::word;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAreArray;

constexpr std::string_view kOut = "C:\\Out";

// A Word on the machine with new documents whose text names the run they belong to.
void OpenNewDocuments(platform::system::Machine& machine, const std::string& run, int count) {
  word::Install(machine);
  platform::ooxml::InstallWordFiles(machine);
  auto app = std::dynamic_pointer_cast<word::Application>(
      machine.classes().CreateObject(word::WordHost::kProgId));
  for (int i = 1; i <= count; ++i)
    app->Documents()->Add()->Content()->SetText(run + " " + std::to_string(i));
}

std::string TextOf(platform::system::Machine& machine, const std::string& path) {
  auto app = std::dynamic_pointer_cast<word::Application>(
      machine.classes().CreateObject(word::WordHost::kProgId));
  const std::string text = app->Documents()->Open(path)->Content()->Text();
  app->Quit(word::wdDoNotSaveChanges);
  return text;
}

// Two runs on one desktop keep their documents in one folder; the second chooses its names and
// puts them on disk after the first has chosen the same names and before it puts them there. A
// third program is saving "Document3.docx" there at that moment (its owner file stands).
TEST(OutputSafety, TwoRunsKeepingIntoOneFolderNeverReplaceEachOthersDocuments) {
  testing_support::TestMachine test;
  auto second = test.Reopen();
  OpenNewDocuments(test.machine(), "first", 2);
  OpenNewDocuments(*second, "second", 3);
  test->files().CreateFolders(kOut);
  const fs::path saving = test->files().HostPath(kOut) / "~$cument3.docx";
  std::ofstream(saving) << "another\n" << ::getpid() << " 1\n";

  NewDocuments first(test.machine(), std::string(kOut), NewDocuments::AsFinished{});
  first.SaveAll();  // names chosen, files written
  const KeptDocuments secondKept = KeepNewDocuments(*second, std::string(kOut));
  const KeptDocuments firstKept = first.Keep();

  EXPECT_TRUE(firstKept.notKept.empty());
  EXPECT_TRUE(secondKept.notKept.empty());
  std::vector<std::string> printed;
  for (const auto& [kept, run] : {std::pair{&firstKept, "first"}, std::pair{&secondKept, "second"}})
    for (std::size_t i = 0; i < kept->saved.size(); ++i) {
      EXPECT_THAT(TextOf(test.machine(), kept->saved[i]),
                  HasSubstr(std::string(run) + " " + std::to_string(i + 1)))
          << kept->saved[i];
      printed.push_back(platform::system::FileNameOf(kept->saved[i]));
    }
  EXPECT_EQ(printed.size(), 5u);
  std::vector<std::string> onDisk;
  for (const auto& entry : fs::directory_iterator(test->files().HostPath(kOut)))
    if (entry.path() != saving) onDisk.push_back(entry.path().filename().string());
  EXPECT_THAT(onDisk, UnorderedElementsAreArray(printed)) << "no temporary file left, none lost";
  EXPECT_EQ(std::set<std::string>(printed.begin(), printed.end()).size(), printed.size());
}

TEST(OutputSafety, TheFoldersProbeWritesNothingThroughALinkPlantedForIt) {
  testing_support::TemporaryFolder root;
  const fs::path out = root.path() / "out", victim = root.path() / "victim.txt";
  fs::create_directories(out);
  std::ofstream(victim) << "precious";
  fs::create_symlink(victim, out / ".kelvane-write-test");
  EXPECT_EQ(PrepareOutputFolder(out), "");
  std::ifstream in(victim);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "precious");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(out)) left.push_back(entry.path().filename());
  EXPECT_THAT(left, UnorderedElementsAreArray({".kelvane-write-test"})) << "only the probe's own";
}

// Requests that Papermint ends without a message: nothing is made, no box is shown, and the run
// says why, so that the program does not report success.
TEST(OutputSafety, ARequestEndedWithoutAMessageSaysWhyNothingWasMade) {
  testing_support::TestMachine test;
  platform::resources::Install(test.machine());
  test.InstallLanguageLibraries();
  test.InstallProgramFile("Filecopy.avi");
  testing_support::ErpFixture erp(test.machine());
  auto& user = testing_support::ScriptedUser::InstallOn(test.machine());
  struct Case {
    std::string line, why;
  };
  const Case cases[] = {
      {"Qarn@GetTemplate@C:\\a.dot@1@4@0@17@100@1@", "the request \"GetTemplate\" is not"},
      {"Qarn@SetTemplate@C:\\a.dot@3@4@0@17@100@1@", "the document type \"3\" is neither"},
      {"Qarn@SetTemplate@C:\\a.dot@abc@4@0@17@100@1@", "the document type \"abc\" is neither"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    PapermintRun run;
    run.argumentText = c.line;
    run.outFolder = test->files().HostPath(kOut);
    const PapermintOutcome outcome = RunPapermint(test.machine(), run);
    EXPECT_THAT(EndOf(outcome).reason, HasSubstr(c.why));
    EXPECT_NE(EndOf(outcome).status, platform::system::kExitDone);
    EXPECT_TRUE(outcome.saved.empty());
  }
  EXPECT_TRUE(user.Boxes().empty());
}

}  // namespace
}  // namespace desktop
