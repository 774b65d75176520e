// The desktop keeping a run's documents in a folder that other programs are saving into at the
// same moment: the names they hold use up none of the run's tries, while names it can never use
// still give a document up after a few.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "apps/desktop/KeepDocuments.h"
#include "platform/system/FileSystem.h"
#include "platform/system/FilesInUse.h"
#include "platform/word/WordErrors.h"
#include "tests/apps/papermint/KeepingDesk.h"
#include "tests/support/TestMachine.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
namespace word = platform::word;

// The n-th name of a document: "<name>.docx", then "<name> (2).docx" ...
std::string NumberedName(const std::string& name, int n) {
  return n == 1 ? name + ".docx" : name + " (" + std::to_string(n) + ").docx";
}

fs::path OwnerFileOf(const fs::path& folder, const std::string& file) {
  return folder / platform::system::OwnerFileName(file, platform::system::OwnerFileStyle::Word);
}

TEST(CrowdedFolder, NamesOthersAreSavingToUseUpNoTriesAndNamesNeverUsableStillDo) {
  testing_support::TestMachine test;
  keeping_testing::NewDocumentsInWord(test, {"first", "second"});
  const fs::path out = test->files().HostPath("C:\\Out");
  // Twenty-five runs saving "Document1" at this moment, each under the next name (their owner
  // files stand, the documents not yet); before every name of "Document2" a link stands where
  // its owner file would be, which no save may remove.
  for (int n = 1; n <= 25; ++n)
    std::ofstream(OwnerFileOf(out, NumberedName("Document1", n))) << "another\n"
                                                                  << ::getpid() << " " << n << "\n";
  for (int n = 1; n <= 20; ++n)
    fs::create_symlink(out / "elsewhere", OwnerFileOf(out, NumberedName("Document2", n)));

  const KeptDocuments kept = KeepNewDocuments(test.machine(), "C:\\Out");

  EXPECT_THAT(kept.saved, ::testing::ElementsAre("C:\\Out\\Document1 (26).docx"));
  EXPECT_THAT(kept.notKept,
              ::testing::ElementsAre(::testing::AllOf(
                  ::testing::Field(&NotKept::name, "Document2.docx"),
                  ::testing::Field(&NotKept::why, "no name in the folder could be used for it"))));
  EXPECT_TRUE(fs::is_regular_file(out / "Document1 (26).docx"));
}

// Word refusing the first save of "Document1.docx" as it refuses a save to a name that another
// program took a moment before: at that moment the name's owner file is the other's, who may still
// be saving to it (`stillHeld`) or be done already.
keeping_testing::FaultAtFirstWrite::Fault TakenMeanwhile(bool stillHeld) {
  return [stillHeld](const fs::path& host) {
    const fs::path owner = OwnerFileOf(host.parent_path(), host.filename().string());
    if (stillHeld)
      std::ofstream(owner) << "another\n" << ::getppid() << " 1\n";
    else
      fs::remove(owner);
    word::RaiseWordError(word::wderr::kCommandFailed, "The document is read-only.");
  };
}

TEST(CrowdedFolder, ASaveRefusedForANameTakenMeanwhileGoesOnUnderAFreeName) {
  for (const bool stillHeld : {true, false}) {
    SCOPED_TRACE(stillHeld ? "still held" : "let go");
    testing_support::TestMachine test;
    keeping_testing::NewDocumentsInWord(test, {"first"});
    test->SetService<word::DocumentFiles>(std::make_unique<keeping_testing::FaultAtFirstWrite>(
        "Document1.docx", TakenMeanwhile(stillHeld)));

    const KeptDocuments kept = KeepNewDocuments(test.machine(), "C:\\Out");

    EXPECT_THAT(kept.saved, ::testing::ElementsAre(stillHeld ? "C:\\Out\\Document1 (2).docx"
                                                             : "C:\\Out\\Document1.docx"));
    EXPECT_TRUE(kept.notKept.empty());
  }
}

}  // namespace
}  // namespace desktop
