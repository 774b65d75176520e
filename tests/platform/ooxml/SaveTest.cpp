// Saving to files: through a temporary file renamed over the target, so that a save that fails
// half-way leaves the old file as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "ZipFixture.h"
#include "platform/automation/AutomationError.h"
#include "platform/ooxml/Package.h"
#include "platform/system/FileSystem.h"
#include "tests/support/TestMachine.h"

namespace platform::ooxml {
namespace {

namespace fs = std::filesystem;
using automation::AutomationError;

class PackageFile : public ::testing::Test {
 protected:
  system::FileSystem& files() { return machine_->files(); }
  std::string Path(std::string_view name) {
    return system::JoinPath(machine_->DocumentsFolder(), name);
  }
  // A package with a part large enough that writing it takes many blocks.
  static Package Large() {
    Package package =
        Package::FromBytes(ooxml_testing::BuildZip(ooxml_testing::ForeignDocumentEntries()));
    std::string noise;
    unsigned seed = 7;
    for (int i = 0; i < 400000; ++i)
      noise += static_cast<char>((seed = seed * 1103515245 + 12345) >> 16);
    package.WritePart("word/media/noise.bin", std::move(noise), "application/octet-stream");
    return package;
  }

  testing_support::TestMachine machine_;
};

TEST_F(PackageFile, SavesAndOpensByWindowsPath) {
  Package package =
      Package::FromBytes(ooxml_testing::BuildZip(ooxml_testing::ForeignDocumentEntries()));
  const std::string path = Path("Letter.dot");  // the extension does not matter
  package.Save(files(), path);
  const Package reopened = Package::Open(files(), path);
  EXPECT_EQ(reopened.PartNames(), package.PartNames());
  EXPECT_EQ(files().ListFiles(machine_->DocumentsFolder()), std::vector<std::string>{"Letter.dot"})
      << "no temporary file is left";
}

TEST_F(PackageFile, OpeningAMissingFileRaisesFileNotFound) {
  try {
    Package::Open(files(), Path("None.docx"));
    FAIL() << "opened";
  } catch (const AutomationError& error) {
    EXPECT_EQ(error.number(), automation::err::kFileNotFound);
  }
}

TEST_F(PackageFile, NothingAtATemporaryNameStopsASave) {
  const std::string path = Path("Book.xlt");
  Package().Save(files(), path);
  // What stood in the way of the fixed temporary name that saves once used: each save now makes
  // a fresh one.
  fs::create_directory(files().HostPath(path + ".kelvane-tmp"));
  const Package large = Large();
  large.Save(files(), path);
  EXPECT_EQ(Package::Open(files(), path).PartNames(), large.PartNames());
}

TEST_F(PackageFile, ASaveInterruptedHalfWayLeavesTheOldFile) {
  const std::string path = Path("Book.xlsx");
  Package().Save(files(), path);
  const std::string before = files().ReadFile(path);
  const Package large = Large();
  // The disk fills up after 64 KiB: the write of the temporary file fails half-way.
  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = old;
  limited.rlim_cur = 64 * 1024;
  setrlimit(RLIMIT_FSIZE, &limited);
  long number = 0;
  try {
    large.Save(files(), path);
  } catch (const AutomationError& error) {
    number = error.number();
  }
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(number, automation::err::kPathFileAccessError);
  EXPECT_EQ(files().ReadFile(path), before);
  EXPECT_EQ(files().ListFiles(machine_->DocumentsFolder()), std::vector<std::string>{"Book.xlsx"});
  large.Save(files(), path);  // and the next save goes through
  EXPECT_TRUE(Package::Open(files(), path).HasPart("word/media/noise.bin"));
}

}  // namespace
}  // namespace platform::ooxml
