// The log viewer as Glossend shows the language log: records read as the runtime's Input # reads
// them, Clear, the resize limits and the placement kept per user.
#include "common/LogViewer.h"

#include "common/InputRecords.h"
#include "language/GlossendState.h"
#include "language/GlossendWindows.h"
#include "language/LanguageLog.h"
#include "tests/language/GlossendFixture.h"

namespace language {
namespace {

namespace forms = platform::forms;
using Rows = std::vector<std::vector<std::string>>;

// Writes the language log at the path LogFilePath gives and opens the log form on it, so rows and
// buttons can be checked against the file's contents.
class GlossendLog : public GlossendTest {
 protected:
  std::string LogPath() { return modGeneral::LogFilePath(Glossend()); }
  void WriteLog(const std::string& text) {
    // The folder is made first, because a fresh machine has no "log" folder under the program
    // folder.
    m->files().CreateFolders(m->ProgramFolder() + "\\log");
    m->files().WriteFile(LogPath(), text);
  }
  // The form is opened on the process passed in, so the same helper serves the first Glossend and
  // the processes started or reopened later.
  std::shared_ptr<common::frmLog> Open(platform::system::Process& process) {
    auto log =
        forms::New<common::frmLog>(process, LanguageLogLayout(), modGeneral::LogFilePath(process));
    log->Show();
    return log;
  }
  // Rebuilds each list row as six strings: the item text is field one and sub-items 1 to 5 are the
  // others, matching the six fields of a log line.
  static Rows RowsOf(const common::frmLog& log) {
    Rows rows;
    for (const forms::ListItem* item : log.lvLog.ListItems().All()) {
      rows.push_back({item->Text()});
      for (int column = 1; column < 6; ++column) rows.back().push_back(item->SubItems(column));
    }
    return rows;
  }
};

TEST_F(GlossendLog, AHeaderAndTwoFailureLinesGiveThreeRows) {
  WriteLog(
      "13-12-2026 09:15:00,Word integration,English,Dutch,,\r\n"
      ",,,,New Qarn Template.dot,The file cannot be found.\r\n"
      ",,,,Qarn Base.xls,The caption Qarn New could not be renamed.\r\n");
  auto log = Open(Glossend());
  // The empty leading fields of the failure lines stay as empty columns, so their file name and
  // message line up under the last two headers.
  EXPECT_EQ(
      RowsOf(*log),
      (Rows{{"13-12-2026 09:15:00", "Word integration", "English", "Dutch", "", ""},
            {"", "", "", "", "New Qarn Template.dot", "The file cannot be found."},
            {"", "", "", "", "Qarn Base.xls", "The caption Qarn New could not be renamed."}}));
  EXPECT_EQ(log->Caption(), "Language Log");
  EXPECT_EQ(log->lvLog.ColumnHeaders().Item(2).Text(), "Application");
  // Clear is enabled while the list has rows; a process that finds no log shows it disabled.
  EXPECT_TRUE(log->cmdClear.Enabled());
}

// ReadInputRecords reads fields as one stream split by commas and line ends, six to a record. For
// example, the seven fields of "a,...,g" and the six of "h,...,m" make thirteen: rows a-f and g-l,
// then "m" padded with five empty fields.
TEST(GlossendLogRecords, FieldsAreReadAsInputReadsThem) {
  const struct {
    const char* name;
    const char* text;
    Rows rows;
  } cases[] = {
      {"a comma inside a field spills over",
       "a,b,c,d,e,f,g\r\nh,i,j,k,l,m\r\n",
       {{"a", "b", "c", "d", "e", "f"}, {"g", "h", "i", "j", "k", "l"}, {"m", "", "", "", "", ""}}},
      {"blanks before a field are skipped, a quoted field keeps its comma",
       "  x, \"y, z\" ,w,,,\r\n",
       {{"x", "y, z", "w", "", "", ""}}},
      {"a last line without its line end", "1,2,3,4,5,6", {{"1", "2", "3", "4", "5", "6"}}},
      {"nothing", "", {}},
  };
  // Empty text gives no rows at all, not one row of empty fields.
  for (const auto& c : cases) EXPECT_EQ(common::ReadInputRecords(c.text, 6), c.rows) << c.name;
}

TEST_F(GlossendLog, ClearDeletesTheLogAndEmptiesTheList) {
  WriteLog("13-12-2026 09:15:00,Word integration,English,Dutch,,\r\n");
  auto log = Open(Glossend());
  // Clear deletes the file and empties the list but leaves the button enabled; the second click
  // finds no file and must show no message box.
  log->cmdClear.UserClick();
  EXPECT_FALSE(m->files().FileExists(LogPath()));
  EXPECT_EQ(log->lvLog.ListItems().Count(), 0);
  EXPECT_TRUE(log->cmdClear.Enabled());
  log->cmdClear.UserClick();  // nothing there: nothing happens
  EXPECT_TRUE(user.Boxes().empty());
  // Unloading the last form ends this process, so a new process is started to open the form on the
  // log, which no longer exists.
  log->Unload();  // the program ends with its last window

  auto empty = Open(*m->StartProcess({.exeName = "Glossend"}));
  EXPECT_FALSE(empty->cmdClear.Enabled()) << "no rows";
}

// A size below the limits is raised to a height of 2500 and a width of 3000, and a larger size is
// kept. The controls are laid out from the final size: for 6000 by 9000 the list is 8600 wide,
// both buttons sit at a top of 5150, and the first column is 1032 wide.
TEST_F(GlossendLog, ResizeKeepsTheLimitsAndLaysTheControlsOut) {
  auto log = Open(Glossend());
  const struct {
    long height, width, expectedHeight, expectedWidth;
  } cases[] = {
      {1000, 2000, 2500, 3000},
      {6000, 9000, 6000, 9000},
  };
  for (const auto& c : cases) {
    log->SetHeight(c.height);
    log->SetWidth(c.width);
    EXPECT_EQ(log->Height(), c.expectedHeight);
    EXPECT_EQ(log->Width(), c.expectedWidth);
    EXPECT_EQ(log->lvLog.Width(), c.expectedWidth - 400);
    EXPECT_EQ(log->lvLog.Height(), c.expectedHeight - log->cmdClose.Height() - 750);
    EXPECT_EQ(log->cmdClose.Top(), c.expectedHeight - 850);
    EXPECT_EQ(log->cmdClear.Top(), c.expectedHeight - 850);
    EXPECT_FLOAT_EQ(log->lvLog.ColumnHeaders().Item(1).Width(), (c.expectedWidth - 400) * 0.12f);
  }
}

TEST_F(GlossendLog, ThePlacementComesBackOnTheNextRunAndAStrangeOneIsIgnored) {
  auto log = Open(Glossend());
  const long designedWidth = log->Width();
  // Move takes left, top, width and height in that order, as the later checks read them back.
  log->Move(600, 900, 8000, 5000);
  // Unloading saves the placement for the user. The reopened machine keeps those settings, so a
  // process started there restores all four values.
  log->Unload();
  auto reopened = m.Reopen();
  auto next = reopened->StartProcess({.exeName = "Glossend"});
  auto again = Open(*next);
  EXPECT_EQ(again->Left(), 600);
  EXPECT_EQ(again->Top(), 900);
  EXPECT_EQ(again->Width(), 8000);
  EXPECT_EQ(again->Height(), 5000);
  again->Unload();

  // Only Top and Width are spoiled; the saved Left and Height of the earlier run stay.
  for (const char* key : {"Top", "Width"})
    reopened->settings().SaveSetting("Glossend", "frmLog", key,
                                     key == std::string("Top") ? "abc" : "99999");
  auto strange = Open(*reopened->StartProcess({.exeName = "Glossend"}));
  // Each setting is judged on its own: the out-of-range width falls back to the designed one while
  // the height is still restored. The top is then centred using that restored height.
  EXPECT_EQ(strange->Width(), designedWidth) << "off the screen";
  EXPECT_EQ(strange->Height(), 5000);
  EXPECT_EQ(strange->Top(), (forms::kScreenHeight - 5000) / 2) << "not a number: centred";
}

}  // namespace
}  // namespace language
