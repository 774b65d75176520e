// The desktop keeping a run's documents on a disk that fills while the second is written (and has
// room again just after, as when another program's temporary file goes): the second document is
// given up under its own name, never kept under a number it has no reason to carry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/desktop/KeepDocuments.h"
#include "platform/automation/AutomationError.h"
#include "platform/system/FileSystem.h"
#include "tests/apps/papermint/KeepingDesk.h"
#include "tests/support/TestMachine.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
namespace word = platform::word;

TEST(HostileInputKeep, ADocumentWhoseSaveFindsTheDiskFullIsGivenUpUnderItsName) {
  testing_support::TestMachine test;
  keeping_testing::NewDocumentsInWord(test, {"first", "second", "third"});
  // The disk fills while the second is written, and has room again just after.
  test->SetService<word::DocumentFiles>(std::make_unique<keeping_testing::FaultAtFirstWrite>(
      "Document2.docx",
      [](const fs::path&) { platform::automation::Raise(platform::automation::err::kDiskFull); }));

  const KeptDocuments kept = KeepNewDocuments(test.machine(), "C:\\Out");

  EXPECT_THAT(kept.saved,
              ::testing::ElementsAre("C:\\Out\\Document1.docx", "C:\\Out\\Document3.docx"));
  EXPECT_THAT(kept.notKept, ::testing::ElementsAre(
                                ::testing::AllOf(::testing::Field(&NotKept::name, "Document2.docx"),
                                                 ::testing::Field(&NotKept::why, "Disk full"))));
  std::vector<std::string> onDisk;
  for (const auto& entry : fs::directory_iterator(test->files().HostPath("C:\\Out")))
    onDisk.push_back(entry.path().filename().string());
  EXPECT_THAT(onDisk, ::testing::UnorderedElementsAre("Document1.docx", "Document3.docx"));
}

}  // namespace
}  // namespace desktop
