// The workbook server's progress window: the bar, Cancel and the cancel flag, its loading, and the
// server's message boxes under its caption.
#include "exchange/DocumentCreationPi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "exchange/CellbarrowState.h"
#include "platform/automation/AutomationError.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/FormsHost.h"
#include "platform/forms/MsgBox.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"

namespace exchange {
namespace {

namespace forms = platform::forms;
namespace system = platform::system;

// Each test gets a fresh machine with resources, language libraries and the animation file
// installed, and a Cellbarrow process that a client object keeps alive, so one test can unload the
// window and load it again.
class DocumentCreationPiTest : public ::testing::Test {
 protected:
  DocumentCreationPiTest() {
    platform::resources::Install(machine());
    test.InstallLanguageLibraries();
    test.InstallProgramFile("Filecopy.avi");
    process = machine().StartProcess({.exeName = "Cellbarrow", .title = "Cellbarrow"});
    // A client's object keeps the server running while its window comes and goes.
    client = std::make_unique<system::ClientObjectLifetime>(process);
  }

  system::Machine& machine() { return test.machine(); }
  std::shared_ptr<DocumentCreationPi> Window() {
    return forms::DefaultInstance<DocumentCreationPi>(*process);
  }
  // The cancel flag is held in the process's CellbarrowState rather than in the window, so it can
  // still be read after the window has been unloaded.
  bool& CancelRequested() { return process->State<CellbarrowState>().CancelRequested; }
  // The window as the retrieve and the save set it up: a bar from 0 to 1, shown.
  std::shared_ptr<DocumentCreationPi> Shown() {
    // The window comes from the process's default instance, so every call to Window() within a
    // test reaches the same form.
    auto window = Window();
    window->ProgressBar1.SetMin(0);
    window->ProgressBar1.SetMax(1);
    window->Show(forms::vbModeless);
    return window;
  }
  // Report sends total and completed to UpdateProgressIndicator and returns the bar's value
  // afterwards. Shown sets the bar from 0 to 1, so that value is completed/total kept within 0 to
  // 1.
  float Report(std::int32_t total, std::int32_t completed) {
    Window()->UpdateProgressIndicator(total, completed);
    return Window()->ProgressBar1.Value();
  }

  testing_support::TestMachine test;
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(machine());
  std::shared_ptr<system::Process> process;
  std::unique_ptr<system::ClientObjectLifetime> client;
};

TEST_F(DocumentCreationPiTest, TheBarShowsThePartDoneKeptWithinItsRange) {
  Shown();
  struct Case {
    std::int32_t total, completed;
    float value;
  } const cases[] = {{10, 1, 0.1f}, {10, 12, 1}, {10, -3, 0}, {3, 2, 2.0f / 3}, {-4, 1, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Report(c.total, c.completed), c.value) << c.total;
  // The bar is set to 0.5 first, so the last check shows that a zero total leaves the bar where it
  // was.
  Report(10, 5);
  std::int32_t none = 0, one = 1;
  try {
    // A zero total is not held within the range like the others: it raises the automation
    // division-by-zero error.
    Window()->UpdateProgressIndicator(none, one);
    ADD_FAILURE() << "no error";
  } catch (const platform::automation::AutomationError& error) {
    EXPECT_EQ(error.number(), platform::automation::err::kDivisionByZero);
  }
  EXPECT_FLOAT_EQ(Window()->ProgressBar1.Value(), 0.5f);
}

TEST_F(DocumentCreationPiTest, CancelWaitingInTheQueueRunsAtTheNextReportAndStaysUntilAReload) {
  auto window = Shown();
  EXPECT_FALSE(CancelRequested());
  // The click is posted to the process's forms queue instead of run at once, so it runs only when
  // the next report lets the queue run; by the time Report returns, the cancel has taken effect.
  forms::FormsOf(*process).Post([&] { window->cmdCancel.UserClick(); });
  Report(4, 1);
  EXPECT_TRUE(CancelRequested());
  EXPECT_EQ(window->Label1.Caption(),
            "Cancelling: the work done so far is being cleaned up. Please wait...");
  EXPECT_FALSE(window->cmdCancel.Enabled());
  // The same report that ran the cancel still moved the bar to 1 of 4.
  EXPECT_FLOAT_EQ(window->ProgressBar1.Value(), 0.25f);

  window->Unload();
  EXPECT_TRUE(CancelRequested());  // a flag of the process, read after the window has gone
  // Showing the window again loads it afresh, which clears the process's cancel flag and gives
  // Cancel back its caption and enabled state.
  Shown();
  EXPECT_FALSE(CancelRequested());
  EXPECT_TRUE(window->cmdCancel.Enabled());
  EXPECT_EQ(window->cmdCancel.Caption(), "&Cancel");
}

TEST_F(DocumentCreationPiTest, LoadingPutsTheWindowAtTheOriginAboveAllAndOpensTheAnimation) {
  auto window = Window();
  // Reading the caption is what loads the window: it is not loaded before the read, loaded after
  // it, and still hidden.
  ASSERT_FALSE(window->IsLoaded());
  EXPECT_EQ(window->Caption(), "Creating document(s)...");
  EXPECT_TRUE(window->IsLoaded());
  EXPECT_FALSE(window->Visible());
  EXPECT_FALSE(window->lvwDummy.Visible());
  EXPECT_TRUE(window->cmdCancel.Cancel());
  EXPECT_FALSE(window->cmdCancel.CausesValidation());
  EXPECT_EQ(window->Animation1.OpenedFile(), process->app().path + "\\Filecopy.avi");
  // The last SetWindowPos call is the load's: it puts the window in the topmost band and keeps its
  // size, while SWP_NOMOVE is not among the flags, so it is also moved.
  const auto& placed = machine().windows().SetWindowPosCalls().back();
  EXPECT_EQ(placed.hWnd, window->hWnd());
  EXPECT_EQ(placed.insertAfter, system::HWND_TOPMOST);
  EXPECT_EQ(placed.flags, system::SWP_NOSIZE);
}

TEST_F(DocumentCreationPiTest, AWindowWithoutItsAnimationStillLoads) {
  // With the animation file deleted before the first load, the load opens no file, yet the window
  // is still shown and Cancel keeps its caption.
  machine().files().DeleteFile(process->app().path + "\\Filecopy.avi");
  auto window = Shown();
  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(window->Animation1.OpenedFile(), "");
  EXPECT_EQ(window->cmdCancel.Caption(), "&Cancel");
}

TEST_F(DocumentCreationPiTest, TheServersBoxesComeOutOfTheTopmostBandUnderTheCurrentCaption) {
  user.WillAnswer(forms::vbOK, "first");
  // This box comes before any caption is set, so its title is the window's own caption; the second
  // box takes the caption set on the next line.
  EXPECT_EQ(ServerMsgBox(*process, "first", forms::vbOKOnly), forms::vbOK);
  Window()->SetCaption("Saving to the ERP");
  user.WillAnswer(forms::vbNo, "second");
  EXPECT_EQ(ServerMsgBox(*process, "second", forms::vbYesNo | forms::vbCritical), forms::vbNo);
  ASSERT_EQ(user.Boxes().size(), 2u);
  EXPECT_EQ(user.Boxes()[0].title, "Creating document(s)...");
  EXPECT_EQ(user.Boxes()[1].title, "Saving to the ERP");
  EXPECT_EQ(user.Boxes()[1].icon, forms::vbCritical);
  // A box leaves the window hidden, and the window's last placement takes it out of the topmost
  // band, so the box is not covered by it.
  EXPECT_FALSE(Window()->Visible());
  const auto& placed = machine().windows().SetWindowPosCalls().back();
  EXPECT_EQ(placed.hWnd, Window()->hWnd());
  EXPECT_EQ(placed.insertAfter, system::HWND_NOTOPMOST);
}

}  // namespace
}  // namespace exchange
