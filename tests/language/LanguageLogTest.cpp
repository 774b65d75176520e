// The language log: six fields a line, CR LF, appended in the program folder's "log" folder; a
// failure line sets the failure flag, also when it cannot be written.
#include "language/LanguageLog.h"

#include <filesystem>

#include "language/GlossendState.h"
#include "tests/language/GlossendFixture.h"

namespace language::modGeneral {
namespace {

namespace fs = std::filesystem;

class GlossendLanguageLog : public GlossendTest {
 protected:
  GlossendState& State() { return Glossend().State<GlossendState>(); }
  // As the window does when it loads.
  void ChooseLog() { State().LogFile = LogFilePath(Glossend()); }
  fs::path HostLog() { return Host(m->ProgramFolder()) / "log" / "hislng.log"; }
  std::string Log() { return m->files().ReadFile(HostLog().string()); }
};

TEST_F(GlossendLanguageLog, HeaderAndFailureLinesAreAppendedInTheFolderMadeForThem) {
  ASSERT_FALSE(fs::exists(HostLog().parent_path()));
  ChooseLog();

  WriteLogLine(Glossend(), "13-12-2026 09:15:00", "Word integration", "English", "Dutch", "", "");
  EXPECT_FALSE(State().Failed) << "a header line is no failure";
  WriteLogLine(Glossend(), "", "", "", "", "New Qarn Template.dot", "The file cannot be found.");
  EXPECT_TRUE(State().Failed);
  WriteLogLine(Glossend(), "13-12-2026 09:15:02", "Excel integration", "English", "Dutch", "", "");
  EXPECT_TRUE(State().Failed) << "only a switch's start clears it";

  EXPECT_EQ(Log(),
            "13-12-2026 09:15:00,Word integration,English,Dutch,,\r\n"
            ",,,,New Qarn Template.dot,The file cannot be found.\r\n"
            "13-12-2026 09:15:02,Excel integration,English,Dutch,,\r\n");
}

TEST_F(GlossendLanguageLog, TheLogLiesUnderTheProgramFolderWhateverTheCurrentDirectory) {
  m->files().CreateFolders("C:\\Elsewhere");
  m->files().ChangeDirectory("C:\\Elsewhere");
  EXPECT_EQ(LogFilePath(Glossend()), "C:\\Program Files\\Kelvane\\log\\hislng.log");
  ChooseLog();
  WriteLogLine(Glossend(), "d", "a", "f", "t", "", "");
  EXPECT_EQ(Log(), "d,a,f,t,,\r\n");
  EXPECT_FALSE(fs::exists(Host("C:\\Elsewhere\\log")));
}

TEST_F(GlossendLanguageLog, ALineThatCannotBeWrittenIsLostSilentlyAndStillCountsAsAFailure) {
  // A file where the "log" folder belongs: neither the folder nor the log can be made.
  m->files().WriteFile(m->ProgramFolder() + "\\log", "not a folder");
  ChooseLog();
  WriteLogLine(Glossend(), "", "", "", "", "Qarn Base.xls", "The file cannot be found.");
  EXPECT_TRUE(State().Failed);
  EXPECT_TRUE(user.Boxes().empty());
  EXPECT_EQ(m->files().ReadFile(m->ProgramFolder() + "\\log"), "not a folder");
}

}  // namespace
}  // namespace language::modGeneral
