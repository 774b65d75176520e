/*
 * Checks a form's life against its event log: the events that Show, Unload and the release of the
 * object fire, how reading a control loads the form, what a reload restores and what it keeps, and
 * how loaded forms, client objects and End decide when the process ends. Each test builds a
 * FormsFixture whose log collects the events a LoggingForm writes, then drives the form from code
 * or by user actions. The last tests cover lookup of controls by name and showing a form modeless
 * during a modal one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/automation/AutomationError.h"
#include "tests/platform/forms/FormsTestSupport.h"

namespace platform::forms::testing {
namespace {

using ::testing::ElementsAre;

// A dialog as later dialogs are written: typed controls, design in the constructor, handlers.
class frmSample : public LoggingForm {
 public:
  // What is set here is the design: a reload brings back this caption and text, as
  // UnloadPutsTheDesignBack checks.
  frmSample(system::Process& process, std::vector<std::string>& log)
      : LoggingForm(process, "frmSample", log) {
    SetCaption("Sample");
    txtName.SetText("design");
    cmdClose.Click = [this] {
      Unload();
      closedInHandler = !IsLoaded();  // the object is still alive here
    };
    txtRow.Add(0);
  }
  // Default member initializers run before the constructor body, so txtName, cmdClose and txtRow
  // are already added to the form when the constructor uses them.
  TextBox& txtName = Add<TextBox>("txtName");
  CommandButton& cmdClose = Add<CommandButton>("cmdClose");
  ControlArray<TextBox> txtRow{*this, "txtRow"};
  int moduleLevelValue = 0;
  bool closedInHandler = false;
};

// Show fires Initialize, Load, Resize and Activate. An Unload from code logs QueryUnload with mode
// 1, where a user close logs 0. Terminate comes only when reset drops the last reference.
TEST(FormLife, ShowAndUnloadRunTheEventsInOrder) {
  FormsFixture f;
  auto form = New<frmSample>(*f.process, f.log);
  form->Show();
  form->Unload();
  form.reset();
  EXPECT_THAT(f.log, ElementsAre("frmSample Initialize", "frmSample Load", "frmSample Resize",
                                 "frmSample Activate", "frmSample QueryUnload 1",
                                 "frmSample Unload", "frmSample Terminate"));
}

TEST(FormLife, FirstReferenceToAControlLoadsTheFormOnce) {
  FormsFixture f;
  auto form = New<frmSample>(*f.process, f.log);
  form->moduleLevelValue = 7;  // a variable of the form loads nothing
  EXPECT_FALSE(form->IsLoaded());
  // Reading a control loads the form, but hidden. The later Show reuses that load, so both counts
  // stay at 1.
  EXPECT_EQ(form->txtName.Text(), "design");
  EXPECT_TRUE(form->IsLoaded());
  EXPECT_FALSE(form->Visible());
  form->Show();
  EXPECT_EQ(form->LoadCount(), 1);
  EXPECT_EQ(form->ImplicitLoadCount(), 1);
  EXPECT_NE(form->hWnd(), 0);
  EXPECT_EQ(f.machine().windows().Find(form->hWnd())->caption, "Sample");
}

TEST(FormLife, UnloadPutsTheDesignBackAndKeepsTheFormsOwnState) {
  FormsFixture f;
  auto form = New<frmSample>(*f.process, f.log);
  auto keep = f.process;  // a client object keeps the process while the form is unloaded
  f.process->AddClientObject();
  form->Show();
  const long hWnd = form->hWnd();
  form->txtName.SetText("typed");
  form->SetCaption("Changed");
  form->txtRow.Load(1);
  form->moduleLevelValue = 3;
  form->Unload();
  EXPECT_EQ(f.machine().windows().Find(hWnd), nullptr);
  // The second Show loads the form again. Text, caption and txtRow go back to the design, and
  // element 1, loaded at run time, is gone. A plain member keeps its 3, and LoadCount reaches 2.
  form->Show();
  EXPECT_EQ(form->txtName.Text(), "design");
  EXPECT_EQ(form->Caption(), "Sample");
  EXPECT_FALSE(form->txtRow.Exists(1));
  EXPECT_EQ(form->moduleLevelValue, 3);
  EXPECT_EQ(form->LoadCount(), 2);
}

TEST(FormLife, AHandlerMayUnloadItsOwnFormAndTheObjectGoesAfterIt) {
  FormsFixture f;
  f.process->AddClientObject();
  auto form = New<frmSample>(*f.process, f.log);
  form->Show();
  // The raw pointer stays valid after reset because the loaded form is still held. The handler's
  // Unload drops that last hold, so Terminate follows Unload at the end of the log.
  frmSample* raw = form.get();
  form.reset();  // only the loaded form's host holds it now
  raw->cmdClose.UserClick();
  EXPECT_EQ(f.log.back(), "frmSample Terminate");
  EXPECT_EQ(f.log[f.log.size() - 2], "frmSample Unload");
  EXPECT_FALSE(f.process->ended());
}

TEST(FormLife, QueryUnloadAndUnloadMayRefuse) {
  FormsFixture f;
  auto form = New<LoggingForm>(*f.process, "frmStay", f.log);
  bool refuse = true;
  // The user's close below logs QueryUnload 0 and then an Unload that cancels. That is why
  // QueryUnload is second to last and the form stays loaded.
  form->onUnload = [&](bool& cancel) { cancel = refuse; };
  form->Show();
  form->UserClose();
  EXPECT_TRUE(form->IsLoaded());
  EXPECT_EQ(f.log[f.log.size() - 2], "frmStay QueryUnload 0");
  refuse = false;
  EXPECT_TRUE(form->Unload());
  EXPECT_FALSE(form->IsLoaded());
}

TEST(FormLife, UnloadInsideLoadMakesShowFail) {
  FormsFixture f;
  f.process->AddClientObject();
  auto form = New<LoggingForm>(*f.process, "frmGone", f.log);
  form->onLoad = [&] { form->Unload(); };
  try {
    form->Show();
    FAIL() << "no error";
  } catch (const automation::AutomationError& e) {
    EXPECT_EQ(e.number(), err::kObjectWasUnloaded);
  }
}

TEST(FormLife, TheProcessLivesWhileAFormIsLoadedAndEndsIdleWithTerminate) {
  FormsFixture f;
  std::shared_ptr<LoggingForm> kept = New<LoggingForm>(*f.process, "frmKept", f.log);
  auto other = New<LoggingForm>(*f.process, "frmOther", f.log);
  kept->Show();
  other->Show();
  kept->Unload();  // the object stays referenced, as a dialog that nothing releases
  // frmOther is still loaded, so the process goes on, even though frmKept is unloaded.
  f.process->EndIfIdle();
  EXPECT_FALSE(f.process->ended());
  f.log.clear();
  other->Unload();
  EXPECT_TRUE(f.process->ended());
  // The objects still alive terminate, in order of creation.
  EXPECT_THAT(f.log, ElementsAre("frmOther QueryUnload 1", "frmOther Unload", "frmKept Terminate",
                                 "frmOther Terminate"));
  kept.reset();
  other.reset();
  EXPECT_EQ(f.log.size(), 4u);  // Terminate ran once each
}

TEST(FormLife, ATerminateHandlerThatEndsTheProcessReachesTheBoundary) {
  FormsFixture f;
  auto main = New<LoggingForm>(*f.process, "frmMain", f.log);
  // frmMain's Terminate runs only when the process winds down, after frmFind, the last loaded
  // form, is closed. Its End then reaches the boundary of that close.
  main->onTerminate = [&] { f.process->End(); };
  auto find = New<LoggingForm>(*f.process, "frmFind", f.log);
  find->Show();
  main->Show();
  main->Unload();
  // Closing the last form from the user's side: the boundary of that event sees the end.
  const bool ranToEnd = f.process->RunAtBoundary([&] { find->UserClose(); });
  EXPECT_FALSE(ranToEnd);
  EXPECT_TRUE(f.process->ended());
  EXPECT_EQ(f.log.back(), "frmMain Terminate");
}

TEST(FormLife, EndUnloadsEveryFormWithoutRunningHandlers) {
  FormsFixture f;
  auto form = New<LoggingForm>(*f.process, "frmMain", f.log);
  form->Show();
  const long hWnd = form->hWnd();
  f.log.clear();
  // End ends the process at the boundary, unloads the form and destroys its window. Yet the
  // cleared log stays empty: no QueryUnload, Unload or, after reset, Terminate is fired.
  EXPECT_FALSE(f.process->RunAtBoundary([&] { f.process->End(); }));
  EXPECT_FALSE(form->IsLoaded());
  EXPECT_EQ(f.machine().windows().Find(hWnd), nullptr);
  form.reset();
  EXPECT_TRUE(f.log.empty());
}

TEST(FormLife, ProcessEndedInAHandlerPassesThroughTheForm) {
  FormsFixture f;
  auto form = New<frmSample>(*f.process, f.log);
  form->cmdClose.Click = [&] { f.process->End(); };
  form->Show();
  // End inside a Click handler leaves UserClick as system::ProcessEnded.
  EXPECT_THROW(form->cmdClose.UserClick(), system::ProcessEnded);
  EXPECT_TRUE(f.process->ended());
  // Nothing of the process runs any more.
  bool ran = false;
  form->cmdClose.Click = [&] { ran = true; };
  form->cmdClose.SetValue(true);
  EXPECT_FALSE(ran);
}

TEST(FormLife, ControlsAreReachedByName) {
  FormsFixture f;
  auto form = New<frmSample>(*f.process, f.log);
  EXPECT_EQ(&form->Controls<TextBox>("TXTNAME"), &form->txtName);
  EXPECT_EQ(&form->Controls("txtRow", 0), &form->txtRow(0));
  // Each case names the error number its lookup must raise: an unknown name, a control of another
  // type, an array named without an index, and an index with no loaded element.
  struct Case {
    std::function<void()> call;
    long error;
  } cases[] = {
      {[&] { form->Controls("lstMissing"); }, err::kControlNotFound},
      {[&] { form->Controls<CommandButton>("txtName"); }, automation::err::kTypeMismatch},
      {[&] { form->Controls("txtRow"); }, err::kObjectNotAnArray},
      {[&] { form->Controls("txtRow", 4); }, err::kControlArrayElementMissing},
  };
  for (auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << "no error for " << c.error;
    } catch (const automation::AutomationError& e) {
      EXPECT_EQ(e.number(), c.error);
    }
  }
  EXPECT_EQ(form->Controls().size(), 3u);
}

TEST(FormLife, ShowingAForeignFormModelessWhileAModalOneIsUpFails) {
  FormsFixture f;
  auto owner = New<LoggingForm>(*f.process, "frmOwner", f.log);
  auto modeless = New<LoggingForm>(*f.process, "frmModeless", f.log);
  long error = 0;
  // The script runs while owner's modal Show waits. Showing another form modeless from there
  // throws, and the Hide is what lets the modal Show return.
  f.user.OnModal("frmOwner", [&](Form& form) {
    try {
      modeless->Show();
    } catch (const automation::AutomationError& e) {
      error = e.number();
    }
    form.Hide();
  });
  owner->Show(vbModal);
  EXPECT_EQ(error, err::kModelessWhileModal);
  EXPECT_TRUE(owner->IsLoaded());  // hidden, not unloaded
  EXPECT_FALSE(owner->Visible());
}

}  // namespace
}  // namespace platform::forms::testing
