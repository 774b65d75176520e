// A link planted at the language log's name: the line is lost as any unwritable line is, and the
// file the link points at is left as it was. A pipe planted there, with nobody reading it, loses
// the line the same way and at once: the log's open never waits for a reader.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "language/GlossendState.h"
#include "language/LanguageLog.h"
#include "tests/language/GlossendFixture.h"

namespace language::modGeneral {
namespace {

namespace fs = std::filesystem;

using WholeFilesLanguageLog = GlossendTest;

TEST_F(WholeFilesLanguageLog, ALinkAtTheLogsNameIsNotFollowed) {
  auto& state = Glossend().State<GlossendState>();
  state.LogFile = LogFilePath(Glossend());
  const fs::path victim = Host("C:\\Users\\notes.txt");
  fs::create_directories(victim.parent_path());
  std::ofstream(victim) << "precious";
  fs::create_directories(Host(ProgramFile("log")));
  fs::create_symlink(victim, m->files().HostPathToWrite(state.LogFile));

  WriteLogLine(Glossend(), "", "", "", "", "Qarn Base.xls", "The file cannot be found.");

  EXPECT_TRUE(state.Failed);
  EXPECT_TRUE(user.Boxes().empty());
  EXPECT_EQ(m->files().ReadFile("C:\\Users\\notes.txt"), "precious");
  EXPECT_TRUE(fs::is_symlink(m->files().HostPathToWrite(state.LogFile)));
}

using HostileInputLanguageLog = GlossendTest;

TEST_F(HostileInputLanguageLog, APipeAtTheLogsNameLosesTheLineAtOnce) {
  auto& state = Glossend().State<GlossendState>();
  state.LogFile = LogFilePath(Glossend());
  fs::create_directories(Host(ProgramFile("log")));
  const fs::path pipe = m->files().HostPathToWrite(state.LogFile);
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

  WriteLogLine(Glossend(), "", "", "", "", "Qarn Base.xls", "The file cannot be found.");

  EXPECT_TRUE(state.Failed);
  EXPECT_TRUE(user.Boxes().empty());
  EXPECT_TRUE(fs::is_fifo(pipe));
}

}  // namespace
}  // namespace language::modGeneral
