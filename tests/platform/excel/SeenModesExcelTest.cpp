// The user going back to an Excel, or a program showing one: its window comes to the front and
// WindowActivate reports its active workbook, once, and only when the window was not in front. As
// the Excel in front quits or is hidden, the one in front before it, if still shown, comes forward.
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

// Records each WindowActivate and WorkbookActivate as one log line, prefixed with excel_ so that
// events from two Excels can be told apart in one shared log.
class WindowRecorder : public AppEvents {
 public:
  // With no prefix given, entries read like "window Book1".
  explicit WindowRecorder(Log& log, std::string excel = {}) : log_(log), excel_(std::move(excel)) {}
  void WindowActivate(const std::shared_ptr<Workbook>& book) override {
    log_.push_back(excel_ + "window " + book->Name());
  }
  void WorkbookActivate(const std::shared_ptr<Workbook>& book) override {
    log_.push_back(excel_ + "activate " + book->Name());
  }

 private:
  // Only a reference is held, so the log must outlive the recorder's subscription; each test
  // declares its log before subscribing.
  Log& log_;
  std::string excel_;
};

class SeenModesExcelTest : public ExcelTest {};

// The cases run in order against one Excel and inherit its state. For example, "shown" expects an
// event only because the two cases before it left Excel hidden.
TEST_F(SeenModesExcelTest, TheWindowComesToTheFrontOnce) {
  Log log;
  excel->Subscribe(std::make_shared<WindowRecorder>(log));
  auto& windows = machine.machine().windows();
  // A second top-level window, used to take the front away from Excel.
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
         // Showing an Excel that is already shown must neither bring it forward nor report
         // anything.
         windows.SetActive(elsewhere);
         excel->SetVisible(true);
       },
       {},
       false},
      {"brought to the front with events off",
       [&] {
         // Events are turned back on before the next case, which expects them.
         excel->SetEnableEvents(false);
         excel->BringToFront();
         excel->SetEnableEvents(true);
       },
       {},
       true},
      {"brought to the front with no workbook open",
       [&] {
         // With its only workbook closed, Excel still comes forward but has nothing to report.
         // This case stays last because the workbook does not come back.
         book->Close(false);
         windows.SetActive(elsewhere);
         excel->BringToFront();
       },
       {},
       true},
  };
  for (const auto& c : cases) {
    // Cleared per case so that only this act's events are compared.
    log.clear();
    c.act();
    EXPECT_EQ(log, c.events) << c.change;
    EXPECT_EQ(windows.Active() == excel->Hwnd(), c.inFront) << c.change;
  }
}

TEST_F(SeenModesExcelTest, TheExcelInFrontBeforeComesForwardAsTheFrontOneGoes) {
  Log log;
  excel->Subscribe(std::make_shared<WindowRecorder>(log, "first: "));
  auto& windows = machine.machine().windows();
  // Either lambda can act on the first Excel in before or on the second in change.
  const auto hide = [](Application& app) { app.SetVisible(false); };
  const auto quit = [](Application& app) { app.Quit(); };
  const struct {
    const char* story;
    std::function<void(Application& first)> before;  // the second Excel is in front
    std::function<void(Application& second)> change;
    Log events;
    bool firstInFront;
  } cases[] = {
      {"the second hidden", [](Application&) {}, hide, {"first: window Book1"}, true},
      {"the second quits", [](Application&) {}, quit, {"first: window Book1"}, true},
      {"the second quits, the first hidden", hide, quit, {}, false},
      {"the second quits behind the first",
       [](Application& first) { first.BringToFront(); },
       quit,
       {},
       true},
      {"the second hidden while a window of Word is in front",
       [&](Application&) { windows.SetActive(windows.Create("OpusApp", "Word")); },
       hide,
       {},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.story);
    // Re-shown each time, since "the first hidden" leaves it hidden.
    excel->SetVisible(true);
    const auto second = excelFixture.StartExcel();
    second->Subscribe(std::make_shared<WindowRecorder>(log, "second: "));
    c.before(*excel);
    // Cleared after setup, so events from starting the second Excel and from before are not
    // counted.
    log.clear();
    c.change(*second);
    EXPECT_EQ(log, c.events);
    EXPECT_EQ(windows.Active() == excel->Hwnd(), c.firstInFront);
    // Quits a second Excel that is still running, so each case starts with only the first.
    if (!second->HasQuit()) second->Quit();
  }
}

}  // namespace
}  // namespace platform::excel
