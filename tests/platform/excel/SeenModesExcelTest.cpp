// The user going back to an Excel, or a program showing one: its window comes to the front and
// WindowActivate reports its active workbook, once, and only when the window was not in front.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/excel/AppEvents.h"
#include "platform/system/Machine.h"
#include "tests/platform/excel/ExcelTestSupport.h"

namespace platform::excel {
namespace {

using Log = std::vector<std::string>;

class WindowRecorder : public AppEvents {
 public:
  explicit WindowRecorder(Log& log) : log_(log) {}
  void WindowActivate(const std::shared_ptr<Workbook>& book) override {
    log_.push_back("window " + book->Name());
  }
  void WorkbookActivate(const std::shared_ptr<Workbook>& book) override {
    log_.push_back("activate " + book->Name());
  }

 private:
  Log& log_;
};

class SeenModesExcelTest : public ExcelTest {};

TEST_F(SeenModesExcelTest, TheWindowComesToTheFrontOnce) {
  Log log;
  excel->Subscribe(std::make_shared<WindowRecorder>(log));
  auto& windows = machine.machine().windows();
  const long elsewhere = windows.Create("OpusApp", "Word");
  const struct {
    const char* change;
    std::function<void()> act;
    Log events;
    bool inFront;
  } cases[] = {
      {"brought to the front while it is in front", [&] { excel->BringToFront(); }, {}, true},
      {"another window in front, then Excel brought to the front",
       [&] {
         windows.SetActive(elsewhere);
         excel->BringToFront();
       },
       {"window Book1"},
       true},
      {"hidden", [&] { excel->SetVisible(false); }, {}, false},
      {"brought to the front while hidden", [&] { excel->BringToFront(); }, {}, false},
      {"shown", [&] { excel->SetVisible(true); }, {"window Book1"}, true},
      {"shown while it is shown",
       [&] {
         windows.SetActive(elsewhere);
         excel->SetVisible(true);
       },
       {},
       false},
      {"brought to the front with events off",
       [&] {
         excel->SetEnableEvents(false);
         excel->BringToFront();
         excel->SetEnableEvents(true);
       },
       {},
       true},
      {"brought to the front with no workbook open",
       [&] {
         book->Close(false);
         windows.SetActive(elsewhere);
         excel->BringToFront();
       },
       {},
       true},
  };
  for (const auto& c : cases) {
    log.clear();
    c.act();
    EXPECT_EQ(log, c.events) << c.change;
    EXPECT_EQ(windows.Active() == excel->Hwnd(), c.inFront) << c.change;
  }
}

}  // namespace
}  // namespace platform::excel
