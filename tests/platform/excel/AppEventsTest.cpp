// Excel's application events as a subscriber sees them: which change raises which events, in what
// order, and that nothing is raised while events are off.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/excel/AppEvents.h"
#include "platform/system/FileSystem.h"
#include "tests/platform/excel/ExcelTestSupport.h"

namespace platform::excel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Log = std::vector<std::string>;

// Writes each event down as "<event> <workbook>" or "select <sheet>!<address>"; fails on the
// workbook named `failOn` after writing, as a handler with a fault would.
class Recorder : public AppEvents {
 public:
  // Keeps a reference to the caller's log, which must outlive the recorder, so a test reads
  // whatever each subscriber writes.
  explicit Recorder(Log& log, std::string failOn = {}) : log_(log), failOn_(std::move(failOn)) {}
  void WorkbookOpen(const std::shared_ptr<Workbook>& book) override { Note("open", *book); }
  void WorkbookActivate(const std::shared_ptr<Workbook>& book) override { Note("activate", *book); }
  void WorkbookDeactivate(const std::shared_ptr<Workbook>& book) override {
    Note("deactivate", *book);
  }
  void WorkbookBeforeClose(const std::shared_ptr<Workbook>& book) override { Note("close", *book); }
  void SheetSelectionChange(const std::shared_ptr<Worksheet>& sheet,
                            const std::shared_ptr<Range>& target) override {
    // The address is written relative, without dollar signs, as in B2:C3.
    log_.push_back("select " + sheet->Name() + "!" + target->Address(false, false));
  }

 private:
  void Note(const char* event, Workbook& book) {
    log_.push_back(std::string(event) + " " + book.Name());
    // The entry is written before the error is raised, so a failing handler's event still shows in
    // the log.
    if (book.Name() == failOn_) automation::Raise(automation::err::kInvalidProcedureCall);
  }
  Log& log_;
  std::string failOn_;
};

class AddInEventsExcelTest : public ExcelTest {
 protected:
  AddInEventsExcelTest() {
    // The recorder subscribes before Book2 is added, and the log is cleared afterwards, so each
    // test starts with Book2 active and an empty log.
    excel->Subscribe(std::make_shared<Recorder>(log));
    excel->Workbooks()->Add();  // Book2, active
    log.clear();
  }
  std::shared_ptr<Workbook> Book(const char* name) { return excel->Workbooks()->Item(name); }

  Log log;
};

TEST_F(AddInEventsExcelTest, EachChangeRaisesItsEventsAfterIt) {
  const std::string saved = machine->DocumentsFolder() + "\\Saved.xls";
  // Saving Book1 under a file name renames it to Saved.xls, which is then closed so that a later
  // case can open the file.
  Book("Book1")->SaveAs(saved);
  Book("Saved.xls")->Close(false);
  log.clear();

  struct Case {
    const char* change;
    std::function<void()> act;
    Log events;
  };
  // The cases run in order on shared state, each starting from the workbooks the previous one
  // left. Activating the active workbook again or reopening an open file raises nothing. Closing
  // the active workbook raises close before the deactivation and the next activation, and closing
  // the last one activates nothing.
  const Case cases[] = {
      {"a workbook added",
       [&] { excel->Workbooks()->Add(); },
       {"deactivate Book2", "activate Book3"}},
      {"another workbook activated",
       [&] { Book("Book2")->Activate(); },
       {"deactivate Book3", "activate Book2"}},
      {"the active workbook activated again", [&] { Book("Book2")->Activate(); }, {}},
      {"a file opened",
       [&] { excel->Workbooks()->Open(saved); },
       {"deactivate Book2", "activate Saved.xls", "open Saved.xls"}},
      {"an open file opened again", [&] { excel->Workbooks()->Open(saved); }, {}},
      {"cells selected",
       [&] { excel->ActiveSheet()->Range("B2:C3")->Select(); },
       {"select Sheet1!B2:C3"}},
      {"a workbook that is not active closed",
       [&] { Book("Book3")->Close(false); },
       {"close Book3"}},
      {"the active workbook closed",
       [&] { Book("Saved.xls")->Close(false); },
       {"close Saved.xls", "deactivate Saved.xls", "activate Book2"}},
      {"the last workbook closed",
       [&] { Book("Book2")->Close(false); },
       {"close Book2", "deactivate Book2"}},
  };
  // The log is cleared before each change, so only that change's events are compared.
  for (const Case& c : cases) {
    log.clear();
    c.act();
    EXPECT_EQ(log, c.events) << c.change;
  }
}

TEST_F(AddInEventsExcelTest, NothingIsRaisedWhileEventsAreOff) {
  // With events off, no subscriber hears of Book3 being added, Book2 being activated and closed,
  // or the selection.
  excel->SetEnableEvents(false);
  excel->Workbooks()->Add();
  Book("Book2")->Activate();
  excel->ActiveSheet()->Range("A1")->Select();
  Book("Book2")->Close(false);
  EXPECT_THAT(log, IsEmpty());

  excel->SetEnableEvents(true);
  Book("Book1")->Activate();
  // Only changes made after events are turned back on are raised.
  EXPECT_THAT(log, ElementsAre("deactivate Book3", "activate Book1"));
}

// The change stands whatever a handler does, and the next subscriber is told all the same.
TEST_F(AddInEventsExcelTest, AFailingHandlerIsPassedOver) {
  Log second;
  // The failing recorder writes into log and raises on Book1, yet the activation still happens and
  // second still hears every event.
  excel->Subscribe(std::make_shared<Recorder>(second));
  auto failing = std::make_shared<Recorder>(log, "Book1");
  excel->Subscribe(failing);
  Book("Book1")->Activate();
  EXPECT_EQ(excel->ActiveWorkbook()->Name(), "Book1");
  EXPECT_THAT(second, ElementsAre("deactivate Book2", "activate Book1"));

  // Quitting closes every workbook and ends the subscriptions.
  excel->Unsubscribe(*failing);
  // Quit closes the workbooks one by one, and each close raises close, then deactivate, then the
  // activation of the workbook that remains.
  excel->Quit();
  EXPECT_THAT(second,
              ElementsAre("deactivate Book2", "activate Book1", "close Book1", "deactivate Book1",
                          "activate Book2", "close Book2", "deactivate Book2"));
}

}  // namespace
}  // namespace platform::excel
