// An owner file is read by its head alone: what fits in an owner file names its process, a file
// any larger is a stale or foreign one naming none; and the owner file a user of any name makes
// fits, so that it holds its document and goes when the document closes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/office/OwnerFile.h"
#include "platform/system/FileSystem.h"
#include "platform/system/FilesInUse.h"
#include "platform/system/Machine.h"
#include "tests/support/TestMachine.h"

namespace platform::office {
namespace {

namespace fs = std::filesystem;

TEST(ToldReasonsOwnerFile, AFileLargerThanAnOwnerFileNamesNoProcess) {
  testing_support::TemporaryFolder folder;
  const fs::path file = folder.path() / "~$cument1.docx";
  const long live = ::getppid();
  const std::string head = "another\n" + std::to_string(live) + " 1\n";
  const struct {
    const char* what;
    std::size_t size;
    long named;
  } cases[] = {
      {"an owner file", head.size(), live},
      {"as large as an owner file may be", system::kOwnerFileMost, live},
      {"a byte larger", system::kOwnerFileMost + 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(file) << head;
    fs::resize_file(file, c.size);
    EXPECT_EQ(system::OwnerProcessOf(file), c.named);
    EXPECT_EQ(system::HeldByLiveOwner(file), c.named != 0);
  }
}

TEST(ToldReasonsOwnerFile, AUserOfAnyNameMakesAnOwnerFileThatHoldsAndGoes) {
  testing_support::TemporaryFolder folder;
  auto options = testing_support::TestMachineOptions(folder.path());
  // The 256th byte ends inside "é": the name is cut before it.
  options.userName = std::string(255, 'u') + "\xC3\xA9" + std::string(1000, 'v');
  system::Machine machine(options);
  fs::path owner;
  {
    const auto taken = OwnerFile::Take(machine, "C:\\Letter.docx", OwnerFileStyle::Word);
    owner = OwnerFile::PathOf(taken);
    ASSERT_FALSE(owner.empty());
    EXPECT_EQ(system::OwnerFileText(owner).substr(0, 256), std::string(255, 'u') + "\n");
    EXPECT_EQ(system::OwnerProcessOf(owner), ::getpid());
    EXPECT_FALSE(OwnerFile::Take(machine, "C:\\Letter.docx", OwnerFileStyle::Word));
  }
  EXPECT_FALSE(fs::exists(owner)) << "let go as the document closes";
}

}  // namespace
}  // namespace platform::office
