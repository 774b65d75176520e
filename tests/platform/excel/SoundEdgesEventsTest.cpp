// Add-in handlers that close another workbook while Excel quits, or quit Excel while a workbook
// closes or is deactivated as it closes: the quit or close ends normally, Excel has quit, and
// each workbook's closing is told once.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/excel/AppEvents.h"
#include "tests/platform/excel/ExcelTestSupport.h"

namespace platform::excel {
namespace {

using Log = std::vector<std::string>;
using Handler = std::function<void(Application&, Workbook&)>;

// Writes "closing <workbook>" for each closing, then runs its handlers.
class Handlers : public AppEvents {
 public:
  Handlers(Log& log, Application& excel, Handler beforeClose, Handler deactivate)
      : log_(log),
        excel_(excel),
        beforeClose_(std::move(beforeClose)),
        deactivate_(std::move(deactivate)) {}
  void WorkbookBeforeClose(const std::shared_ptr<Workbook>& book) override {
    log_.push_back("closing " + book->Name());
    if (beforeClose_) beforeClose_(excel_, *book);
  }
  void WorkbookDeactivate(const std::shared_ptr<Workbook>& book) override {
    if (deactivate_) deactivate_(excel_, *book);
  }

 private:
  Log& log_;
  Application& excel_;
  Handler beforeClose_, deactivate_;
};

using SoundEdgesEvents = ExcelTest;

TEST_F(SoundEdgesEvents, AHandlerThatClosesOrQuitsLeavesTheQuitOrCloseToEndNormally) {
  const Handler quit = [](Application& excel, Workbook&) { excel.Quit(); };
  struct Case {
    const char* name;
    Handler beforeClose, deactivate;
    bool quitExcel;  // the step is Excel's Quit, else the active workbook's Close
    Log told;
  };
  const Case cases[] = {
      {"while Excel quits, closing Book1 closes Book2, which Quit has still to close",
       [](Application& excel, Workbook& book) {
         if (book.Name() == "Book1") excel.Workbooks()->Item("Book2")->Close(false);
       },
       nullptr,
       true,
       {"closing Book1", "closing Book2"}},
      {"closing the active Book2 quits Excel",
       quit,
       nullptr,
       false,
       {"closing Book2", "closing Book1"}},
      {"deactivating the active Book2 as it closes quits Excel",
       nullptr,
       quit,
       false,
       {"closing Book2", "closing Book1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto app = excelFixture.StartExcel();
    auto first = app->ActiveWorkbook().Shared();
    auto second = app->Workbooks()->Add();
    ASSERT_EQ(first->Name(), "Book1");
    ASSERT_EQ(second->Name(), "Book2");
    Log told;
    app->Subscribe(std::make_shared<Handlers>(told, *app, c.beforeClose, c.deactivate));

    if (c.quitExcel)
      EXPECT_EQ(ErrorOf([&] { app->Quit(); }), 0);
    else
      EXPECT_EQ(ErrorOf([&] { second->Close(false); }), 0);

    EXPECT_EQ(told, c.told);
    EXPECT_TRUE(first->closed());
    EXPECT_TRUE(second->closed());
    EXPECT_TRUE(app->HasQuit());
  }
}

}  // namespace
}  // namespace platform::excel
