// Add-in handlers of a workbook's closing that act on the close under way: one that quits Excel
// (closing Excel with its last workbook), one that closes the workbook again, one that fails with
// an error of its own kind. Each closing is told once, and the close or quit ends normally.
#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/excel/AppEvents.h"
#include "tests/platform/excel/ExcelTestSupport.h"

namespace platform::excel {
namespace {

using Log = std::vector<std::string>;
using Handler = std::function<void(Application&, Workbook&)>;

// Writes "<label> <workbook>" for each closing, then runs its handler.
class Closing : public AppEvents {
 public:
  Closing(Log& log, std::string label, Application& excel, Handler handler)
      : log_(log), label_(std::move(label)), excel_(excel), handler_(std::move(handler)) {}
  void WorkbookBeforeClose(const std::shared_ptr<Workbook>& book) override {
    log_.push_back(label_ + " " + book->Name());
    if (handler_) handler_(excel_, *book);
  }

 private:
  Log& log_;
  std::string label_;
  Application& excel_;
  Handler handler_;
};

using HostileInputEvents = ExcelTest;

TEST_F(HostileInputEvents, AHandlerActingOnTheCloseUnderWayIsToldOnceAndTheCloseEnds) {
  struct Case {
    const char* name;
    Handler handler;
    bool quitExcel;  // the step is Excel's Quit, else Book1's Close
    Log told;
    bool quits;
  };
  const Handler quit = [](Application& excel, Workbook&) { excel.Quit(); };
  const Case cases[] = {
      {"the handler quits Excel, which closes the other workbook first",
       quit,
       false,
       {"a Book1", "a Book2", "b Book2", "b Book1"},
       true},
      {"the handler closes the workbook again",
       [](Application&, Workbook& book) { book.Close(false); },
       false,
       {"a Book1", "b Book1"},
       false},
      {"Excel quits and the handler quits it again",
       quit,
       true,
       {"a Book1", "b Book1", "a Book2", "b Book2"},
       true},
      {"the handler fails with an error of another kind",
       [](Application&, Workbook&) { throw std::out_of_range("basic_string_view::substr"); },
       false,
       {"a Book1", "b Book1"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto app = excelFixture.StartExcel();
    auto first = app->ActiveWorkbook().Shared();
    auto second = app->Workbooks()->Add();
    Log told;
    app->Subscribe(std::make_shared<Closing>(told, "a", *app, c.handler));
    app->Subscribe(std::make_shared<Closing>(told, "b", *app, nullptr));

    if (c.quitExcel)
      app->Quit();
    else
      first->Close(false);

    EXPECT_EQ(told, c.told);
    EXPECT_TRUE(first->closed());
    EXPECT_EQ(second->closed(), c.quits);
    EXPECT_EQ(app->HasQuit(), c.quits);
    app->Quit();
  }
}

}  // namespace
}  // namespace platform::excel
