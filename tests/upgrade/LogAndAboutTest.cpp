// Rewendle's conversion log viewer and About window: the log as its writer leaves it, sorted by
// the header the user clicks, its placement kept apart from Glossend's, and About's own row.
#include <cstring>

#include "common/AboutWindow.h"
#include "common/LogViewer.h"
#include "platform/system/AppendLine.h"
#include "tests/upgrade/RewendleFixture.h"
#include "upgrade/ConversionLog.h"
#include "upgrade/RewendleState.h"
#include "upgrade/RewendleWindows.h"

namespace upgrade {
namespace {

namespace forms = platform::forms;
using Rows = std::vector<std::vector<std::string>>;

// Helpers for writing conversion log lines and for reading the log viewer while it is shown
// modally.
class RewendleLog : public RewendleTest {
 protected:
  // Each line records 5 as the new version. The log path is read from the process state, which
  // tests fill by opening the window first.
  void Log(const char* dateTime, const char* path, long oldVersion, const char* backup) {
    modGeneral::AppendConversionLogLine(process(), process().State<RewendleState>().LogFile,
                                        {dateTime, path, oldVersion, 5, backup});
  }
  // The viewer as View > Log File shows it; the test acts on it while it is shown.
  void ShowLog(const std::function<void(common::frmLog&)>& act) {
    // The script must be queued before the menu click, because DriveModal looks it up when the
    // form is shown. Unloading afterwards keeps the form from being reported as left open.
    user.OnModal("frmLog", [&](forms::Form& form) {
      act(dynamic_cast<common::frmLog&>(form));
      form.Unload();
    });
    Open().mnuViewLogFile(1).UserClick();
  }
  // Each row holds the item text and subitems 1 to 4, so every expectation has five fields.
  static Rows RowsOf(const common::frmLog& log) {
    Rows rows;
    for (const forms::ListItem* item : log.lvLog.ListItems().All()) {
      rows.push_back({item->Text()});
      for (int column = 1; column < 5; ++column) rows.back().push_back(item->SubItems(column));
    }
    return rows;
  }
  // Each header's image key, "" for none.
  static std::vector<std::string> Icons(const common::frmLog& log) {
    std::vector<std::string> icons;
    // Headers are indexed from 1; an icon that is not a string key counts as none.
    for (long column = 1; column <= log.lvLog.ColumnHeaders().Count(); ++column) {
      const auto& icon = log.lvLog.ColumnHeaders().Item(column).Icon();
      icons.push_back(icon.IsString() ? icon.AsString() : "");
    }
    return icons;
  }
};

TEST_F(RewendleLog, AHeaderClickSortsDescendingThenAnyHeaderAscendingByItsColumnAsText) {
  // Opening and unloading the window stores the log path that Log writes to.
  Open().Unload();  // the log path is kept from the window's load
  Log("1/5/2026 9:00:00 AM", "C:\\Templates\\Offer.dot", 9, "C:\\Templates\\Offer.dot.bk1");
  Log("1/6/2026 9:00:00 AM", "C:\\Templates\\Letter.dot", 10, "No backup");
  Log("1/4/2026 9:00:00 AM", "C:\\Templates\\Memo.dot", 3, "C:\\Templates\\Memo.dot.bk2");
  // Keeps only the file name of column 2 (row index 1), so every path in this test must start with
  // that folder.
  const auto templates = [](const Rows& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row[1].substr(std::strlen("C:\\Templates\\")));
    return names;
  };
  // Each click checks the order and all five header icons. Column 2 descending by path gives
  // Offer, Memo, Letter. Clicking column 3 twice flips it from ascending to descending, and column
  // 2 keeps its Descending icon while other columns are clicked.
  const struct {
    long column;
    std::vector<std::string> order;
    std::vector<std::string> icons;
  } clicks[] = {
      {2, {"Offer.dot", "Memo.dot", "Letter.dot"}, {"", "Descending", "", "", ""}},
      // The versions sort as text: "10" before "3" before "9".
      {3, {"Letter.dot", "Memo.dot", "Offer.dot"}, {"", "Descending", "Ascending", "", ""}},
      {3, {"Offer.dot", "Memo.dot", "Letter.dot"}, {"", "Descending", "Descending", "", ""}},
      {1,
       {"Memo.dot", "Offer.dot", "Letter.dot"},
       {"Ascending", "Descending", "Descending", "", ""}},
  };
  ShowLog([&](common::frmLog& log) {
    EXPECT_EQ(log.Caption(), "Conversion Log");
    EXPECT_EQ(log.lvLog.ColumnHeaders().Item(3).Text(), "Old version");
    EXPECT_EQ(log.lvLog.ColumnHeaderIcons(), &log.imgSort);
    // Column 2 is sized to 30 percent of the list's width.
    EXPECT_FLOAT_EQ(log.lvLog.ColumnHeaders().Item(2).Width(), log.lvLog.Width() * 0.30f);
    // Before any header click the rows keep the order they were logged in.
    EXPECT_EQ(templates(RowsOf(log)),
              (std::vector<std::string>{"Offer.dot", "Letter.dot", "Memo.dot"}))
        << "file order until the first click";
    EXPECT_EQ(Icons(log), (std::vector<std::string>(5, "")));
    for (const auto& click : clicks) {
      SCOPED_TRACE(click.column);
      log.lvLog.UserClickColumn(log.lvLog.ColumnHeaders().Item(click.column));
      EXPECT_EQ(templates(RowsOf(log)), click.order);
      EXPECT_EQ(Icons(log), click.icons);
    }
    // After the clicks the list reports itself as sorted.
    EXPECT_TRUE(log.lvLog.Sorted());
  });
}

// A path with a comma is written quoted and read back whole; a line an earlier version wrote
// unquoted still reads as it did (a comma in it shifts what follows).
using RewendleCareLog = RewendleLog;

// The reader fills rows five fields at a time across lines. The unquoted comma adds a field, which
// pushes "No backup" into the next row and every later field one place on. That leaves a last row
// holding only the final backup path. "Letter.dot" appears without the space that followed the
// comma.
TEST_F(RewendleCareLog, APathWithACommaReadsBackWholeBesideAnOldUnquotedLine) {
  Open().Unload();
  const auto& logFile = process().State<RewendleState>().LogFile;
  Log("1/5/2026 9:00:00 AM", "C:\\Templates\\Smith, Jones.dot", 3, "No backup");
  // This line has no quotes, so its fields split at every comma.
  platform::system::AppendLine(machine().files(), logFile,
                               "1/6/2026 9:00:00 AM,C:\\Templates\\Offer.dot,4,5,No backup");
  platform::system::AppendLine(machine().files(), logFile,
                               "1/7/2026 9:00:00 AM,C:\\Old, Letter.dot,4,5,No backup");
  Log("1/8/2026 9:00:00 AM", "C:\\Templates\\Quote.dot", 4, "C:\\Templates\\Quote, v2.dot.bk1");
  ShowLog([](common::frmLog& log) {
    EXPECT_EQ(
        RowsOf(log),
        (Rows{{"1/5/2026 9:00:00 AM", "C:\\Templates\\Smith, Jones.dot", "3", "5", "No backup"},
              {"1/6/2026 9:00:00 AM", "C:\\Templates\\Offer.dot", "4", "5", "No backup"},
              {"1/7/2026 9:00:00 AM", "C:\\Old", "Letter.dot", "4", "5"},
              {"No backup", "1/8/2026 9:00:00 AM", "C:\\Templates\\Quote.dot", "4", "5"},
              {"C:\\Templates\\Quote, v2.dot.bk1", "", "", "", ""}}));
  });
}

// Neither Open nor Log is called, so no log file exists; the list is empty and Clear is disabled.
TEST_F(RewendleLog, AMissingLogShowsNoRowsAndNoClear) {
  ShowLog([](common::frmLog& log) {
    EXPECT_EQ(log.lvLog.ListItems().Count(), 0);
    EXPECT_FALSE(log.cmdClear.Enabled());
  });
}

// Settings stored under the Glossend section would put the form at 3000; the viewer must ignore
// them.
TEST_F(RewendleLog, ThePlacementIsKeptUnderRewendleApartFromGlossends) {
  auto& settings = machine().settings();
  for (const char* key : {"Top", "Left", "Height", "Width"})
    settings.SaveSetting("Glossend", "frmLog", key, "3000");
  long designedWidth = 0;
  ShowLog([&](common::frmLog& log) {
    designedWidth = log.Width();
    EXPECT_NE(log.Top(), 3000) << "Glossend's placement is not Rewendle's";
    // The arguments are left, top, width and height, as the second showing checks; the placement
    // is saved under Rewendle.
    log.Move(600, 900, 8000, 5000);
  });
  EXPECT_EQ(settings.GetSetting("Rewendle", "frmLog", "Width"), "8000");
  EXPECT_EQ(settings.GetSetting("Glossend", "frmLog", "Width"), "3000");
  ShowLog([&](common::frmLog& log) {
    EXPECT_EQ(log.Left(), 600);
    EXPECT_EQ(log.Top(), 900);
    EXPECT_EQ(log.Width(), 8000);
    EXPECT_EQ(log.Height(), 5000);
  });
  // The designed width differs from 8000, so the width seen in the second showing can only have
  // come from the saved setting.
  EXPECT_NE(designedWidth, 8000);
}

using RewendleLogAbout = RewendleTest;

TEST_F(RewendleLogAbout, TheProgramRowCarriesRewendlesTitleAndTheOtherRowsAreShared) {
  std::vector<std::string> labels;
  // The labels are read inside the modal script, while the form is still loaded.
  user.OnModal("frmAbout", [&](forms::Form& form) {
    for (const forms::ListItem* row :
         dynamic_cast<common::frmAbout&>(form).lvAbout.ListItems().All())
      labels.push_back(row->Text());
    form.Unload();
  });
  Open().mnuHelpAbout(1).UserClick();
  // The About list must have ten rows; indices 1, 2 and 9 are checked by their text, including
  // their three leading spaces.
  ASSERT_EQ(labels.size(), 10u);
  EXPECT_EQ(labels[1], "   Version");
  EXPECT_EQ(labels[2], "   Template Upgrade") << "text 101, not Glossend's 301";
  EXPECT_EQ(labels[9], "   Excel template designer");
}

}  // namespace
}  // namespace upgrade
