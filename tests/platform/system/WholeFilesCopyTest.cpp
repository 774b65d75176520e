// Copies and appends that leave whole files or nothing: a disk that fills part-way through a copy,
// a copy onto a planted link, and a log line appended at a name where a link, a pipe or a folder
// stands (the line lost at once: the open never waits for a pipe's reader).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/automation/AutomationError.h"
#include "platform/system/AppendLine.h"
#include "platform/system/FileAttributes.h"
#include "platform/system/FileSystem.h"
#include "tests/support/TestMachine.h"

namespace platform::system {
namespace {
namespace fs = std::filesystem;

// Each test gets a fresh temporary folder mapped as drive C:, so drive-form paths land in it and
// Entries can list what really sits on disk.
class WholeFilesCopy : public ::testing::Test {
 protected:
  std::string Contents(const std::string& path) { return files.ReadFile(path); }
  std::vector<std::string> Entries() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // What the call raised: its number and description.
  template <class Call>
  std::pair<long, std::string> ErrorOf(Call&& call) {
    try {
      call();
    } catch (const automation::AutomationError& error) {
      return {error.number(), error.description()};
    }
    // A call that returns normally yields {0, ""}, so a comparison against an expected error pair
    // also fails when no error was raised.
    return {0, ""};
  }

  testing_support::TemporaryFolder folder;
  // Maps C: onto the temporary folder; members are built in declaration order, so folder already
  // exists when this is built.
  FileSystem files{{{"C:", folder.path()}}};
  const std::string source = "C:\\Offer.dot";
  // 6980 bytes is more than the 4096-byte limit set in the first test, so a copy of this source
  // runs out of room part-way.
  const std::string contents = std::string(6980, 'x');
};

TEST_F(WholeFilesCopy, ADiskThatFillsMidwayLeavesNoTargetOrTheOldOne) {
  files.WriteFile(source, contents);
  files.WriteFile("C:\\Old.dot", "the old copy");
  // The limit is set only after both files are written, so only the copies run into it.
  files.disk().Limit(4096);

  EXPECT_EQ(ErrorOf([&] { files.CopyFile(source, "C:\\Offer.dot.bk1"); }),
            std::pair(61L, std::string("Disk full")));
  EXPECT_EQ(ErrorOf([&] { files.CopyFile(source, "C:\\Old.dot"); }).first, 61);
  // Neither failed copy left a partial target behind, and the failed copy onto Old.dot kept the
  // old file instead of truncating it.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Offer.dot", "Old.dot"}));
  EXPECT_EQ(Contents("C:\\Old.dot"), "the old copy");

  // Room again: the copy is whole and carries its source's read-only attribute.
  files.disk().Limit(std::nullopt);
  // The source is marked read-only before copying, so the attribute check below shows that
  // CopyFile carries attributes over to the copy.
  SetAttr(files, source, vbReadOnly);
  files.CopyFile(source, "C:\\Offer.dot.bk1");
  EXPECT_EQ(Contents("C:\\Offer.dot.bk1"), contents);
  EXPECT_EQ(GetAttr(files, "C:\\Offer.dot.bk1"), vbReadOnly);
}

TEST_F(WholeFilesCopy, ALinkAtTheTargetIsReplacedOrRefusedNeverWrittenThrough) {
  files.WriteFile(source, contents);
  const fs::path victim = folder.path() / "victim.txt";
  std::ofstream(victim) << "precious";
  fs::create_symlink(victim, folder.path() / "Copy.dot");
  fs::create_symlink(victim, folder.path() / "Fresh.dot");

  // With the third argument false, an existing target, even one that is only a link, is refused
  // with error 58, and the link stays as it was.
  EXPECT_EQ(ErrorOf([&] { files.CopyFile(source, "C:\\Fresh.dot", false); }).first, 58);
  // With the default argument, the link itself is replaced by a regular file holding the copy,
  // while the file it pointed to keeps its text.
  files.CopyFile(source, "C:\\Copy.dot");

  EXPECT_FALSE(fs::is_symlink(folder.path() / "Copy.dot"));
  EXPECT_EQ(Contents("C:\\Copy.dot"), contents);
  EXPECT_TRUE(fs::is_symlink(folder.path() / "Fresh.dot"));
  EXPECT_EQ(Contents("C:\\victim.txt"), "precious");
}

TEST_F(WholeFilesCopy, AnAppendRefusesALinkAtTheLogsName) {
  const fs::path victim = folder.path() / "victim.txt";
  std::ofstream(victim) << "precious";
  fs::create_symlink(victim, folder.path() / "history.log");

  // AppendLine will not follow a link at the log's name, so the file the link points to gets
  // nothing appended.
  EXPECT_EQ(ErrorOf([&] { AppendLine(files, "C:\\history.log", "a line"); }).first, 75);
  EXPECT_EQ(Contents("C:\\victim.txt"), "precious");

  // Three bytes cannot hold "a line" and its line break, so appending to a new log fails as disk
  // full.
  files.disk().Limit(3);
  EXPECT_EQ(ErrorOf([&] { AppendLine(files, "C:\\new.log", "a line"); }).first, 61);
}

using HostileInputAppend = WholeFilesCopy;

TEST_F(HostileInputAppend, WhatIsNoRegularFileLosesTheLineAtOnce) {
  const fs::path pipe = folder.path() / "pipe.log", read = folder.path() / "read.log";
  // One pipe has no reader at all; the other gets a nonblocking reader below, so a write into it
  // would succeed and show up in the read check.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(read.c_str(), 0600), 0);
  // O_NONBLOCK lets this open return at once although no writer has the pipe open.
  const int reader = ::open(read.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  fs::create_directory(folder.path() / "folder.log");

  for (const char* name : {"pipe.log", "read.log", "folder.log"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ErrorOf([&] { AppendLine(files, std::string("C:\\") + name, "a line"); }).first,
              automation::err::kPathFileAccessError);
  }
  char byte = 0;
  // With nothing to read, the nonblocking read returns 0 or -1, never 1, so a result above 0 would
  // mean a byte got through.
  EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing was written into the pipe";
  ::close(reader);
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_TRUE(fs::is_empty(folder.path() / "folder.log"));

  // A plain new name still works, and the appended line ends in CR LF.
  AppendLine(files, "C:\\history.log", "a line");
  EXPECT_EQ(Contents("C:\\history.log"), "a line\r\n");
}

}  // namespace
}  // namespace platform::system
