#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>

#include "platform/automation/AutomationError.h"
#include "platform/system/FileSystem.h"
#include "platform/system/NewFilesBatch.h"
#include "tests/support/TestMachine.h"

namespace platform::system {
namespace {
namespace fs = std::filesystem;

// Large enough that a file cut short would show.
std::string Contents(int file) {
  return std::string(256 * 1024, static_cast<char>('a' + file)) + std::to_string(file);
}

std::string PathOf(int file) {
  return "C:\\out\\doc-" + std::to_string(file) + ".docx";
}

std::string HostContents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class PlatformSpeedBatch : public testing::Test {
 protected:
  void SetUp() override { fs::create_directories(out()); }
  fs::path out() const { return root_.path() / "out"; }
  // Names in the output folder: the files under their own names, and the temporary ones.
  std::pair<std::vector<std::string>, int> Listing() const {
    std::vector<std::string> named;
    int temporary = 0;
    for (const auto& entry : fs::directory_iterator(out())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(".") && name.find(".kelvane-batch-") != std::string::npos)
        ++temporary;
      else
        named.push_back(name);
    }
    std::sort(named.begin(), named.end());
    return {named, temporary};
  }

  testing_support::TemporaryFolder root_;
  FileSystem files_{{{"C:", root_.path()}}};
};

TEST_F(PlatformSpeedBatch, NewFilesAreNamedWhenTheBatchCommits) {
  files_.WriteFile(PathOf(9), "old");
  {
    NewFilesBatch batch(files_);
    EXPECT_THROW(NewFilesBatch{files_}, automation::AutomationError);
    files_.WriteFile(PathOf(1), "first try");
    files_.WriteFile(PathOf(1), Contents(1));
    files_.WriteFile(PathOf(2), Contents(2));
    files_.WriteFile(PathOf(9), "replaced");  // an existing file is replaced at once
    EXPECT_EQ(batch.Pending(), 2u);
    EXPECT_FALSE(files_.FileExists(PathOf(1)));
    EXPECT_EQ(files_.ReadFile(PathOf(9)), "replaced");

    batch.Commit();
    EXPECT_EQ(batch.Pending(), 0u);
    EXPECT_EQ(files_.ReadFile(PathOf(1)), Contents(1));
    EXPECT_EQ(files_.ReadFile(PathOf(2)), Contents(2));

    files_.WriteFile(PathOf(3), Contents(3));  // committed as the batch goes
  }
  EXPECT_EQ(files_.ReadFile(PathOf(3)), Contents(3));
  const auto [named, temporary] = Listing();
  EXPECT_EQ(named,
            (std::vector<std::string>{"doc-1.docx", "doc-2.docx", "doc-3.docx", "doc-9.docx"}));
  EXPECT_EQ(temporary, 0);

  files_.WriteFile(PathOf(4), "without a batch");  // written and named at once again
  EXPECT_EQ(files_.ReadFile(PathOf(4)), "without a batch");
}

// A run killed between two files of a batch: what an earlier commit named is complete, and
// nothing of the open batch is under its own name.
TEST_F(PlatformSpeedBatch, ACompleteFileOrNoneAfterAKillBetweenFiles) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    NewFilesBatch batch(files_);
    for (int file = 0; file < 3; ++file) files_.WriteFile(PathOf(file), Contents(file));
    batch.Commit();
    for (int file = 3; file < 8; ++file) {
      files_.WriteFile(PathOf(file), Contents(file));
      if (file == 5) ::raise(SIGKILL);
    }
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  const auto [named, temporary] = Listing();
  EXPECT_EQ(named, (std::vector<std::string>{"doc-0.docx", "doc-1.docx", "doc-2.docx"}));
  for (int file = 0; file < 3; ++file)
    EXPECT_EQ(HostContents(out() / ("doc-" + std::to_string(file) + ".docx")), Contents(file));
  EXPECT_EQ(temporary, 3);
}

}  // namespace
}  // namespace platform::system
