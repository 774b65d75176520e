#include <gtest/gtest.h>

#include <fstream>

#include "platform/system/FileSystem.h"
#include "tests/support/TestMachine.h"

namespace platform::system {
namespace {
namespace fs = std::filesystem;

class PlatformSpeedHostPath : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_.path() / "Docs");
    for (int i = 0; i < 3000; ++i)
      std::ofstream(root_.path() / "Docs" / ("letter-" + std::to_string(i) + ".docx")) << i;
    std::ofstream(root_.path() / "Docs" / "Quote.dot") << "template";
    files_.OnFolderRead([this](const fs::path&) { ++folderReads_; });
  }

  testing_support::TemporaryFolder root_;
  FileSystem files_{{{"C:", root_.path()}}};
  int folderReads_ = 0;
};

TEST_F(PlatformSpeedHostPath, FindsANameInAnotherLetterCase) {
  EXPECT_EQ(files_.HostPath("C:\\Docs\\Quote.dot"), root_.path() / "Docs/Quote.dot");
  EXPECT_EQ(folderReads_, 0) << "a path that exists as given is not looked up";

  EXPECT_EQ(files_.HostPath("c:\\DOCS\\quote.DOT"), root_.path() / "Docs/Quote.dot");
  EXPECT_EQ(files_.ReadFile("C:\\docs\\QUOTE.dot"), "template");
  EXPECT_GT(folderReads_, 0);
}

// A new file's path is found without reading its folder. Writing there reads it once in a run, to
// tidy what a killed save left, however many files are made.
TEST_F(PlatformSpeedHostPath, CreatesANewFileWithoutListingItsFolder) {
  EXPECT_EQ(files_.HostPathToWrite("C:\\Docs\\letter-3000.docx"),
            root_.path() / "Docs/letter-3000.docx");
  EXPECT_EQ(folderReads_, 0);
  for (int i = 3000; i < 3010; ++i)
    files_.WriteFile("C:\\Docs\\letter-" + std::to_string(i) + ".docx", "new");
  EXPECT_EQ(folderReads_, 1);
  EXPECT_EQ(files_.ReadFile("C:\\Docs\\letter-3000.docx"), "new");

  // The folder itself may still be named in another case.
  files_.WriteFile("C:\\DOCS\\letter-3001.docx", "newer");
  EXPECT_EQ(files_.ReadFile("C:\\Docs\\letter-3001.docx"), "newer");

  // Replacing a file keeps to the file that is there.
  files_.WriteFile("C:\\Docs\\Quote.dot", "replaced");
  EXPECT_EQ(files_.ReadFile("C:\\Docs\\Quote.dot"), "replaced");
  EXPECT_EQ(files_.ListFiles("C:\\Docs", "q*").size(), 1u);
}

}  // namespace
}  // namespace platform::system
