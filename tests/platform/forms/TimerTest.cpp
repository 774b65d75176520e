#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/forms/FormsTestSupport.h"

namespace platform::forms::testing {
namespace {

// A form with a one-shot start-up timer and a repeating one, as the dialogs have.
class frmTimers : public Form {
 public:
  explicit frmTimers(system::Process& process) : Form(process, "frmTimers") {
    Timer1.SetInterval(100);
    Timer1.Tick = [this] {
      Timer1.SetEnabled(false);
      log.push_back("startup at " + std::to_string(machine().clock().NowMs() - shownAt));
    };
    tmrRepeat.SetInterval(200);
    tmrRepeat.SetEnabled(false);
    tmrRepeat.Tick = [this] { log.push_back("repeat"); };
  }
  Timer& Timer1 = Add<Timer>("Timer1");
  Timer& tmrRepeat = Add<Timer>("tmrRepeat");
  std::vector<std::string> log;
  std::int64_t shownAt = 0;
};

TEST(Timers, AOneShotTimerFiresOnceAfterItsIntervalOnTheFakeClock) {
  FormsFixture f;
  auto form = New<frmTimers>(*f.process);
  form->shownAt = f.clock().NowMs();
  form->Show();
  f.clock().Advance(99);
  EXPECT_TRUE(form->log.empty());
  f.clock().Advance(1);
  f.clock().Advance(1000);
  EXPECT_THAT(form->log, ::testing::ElementsAre("startup at 100"));
}

TEST(Timers, RepeatingTimersFireInTimeOrderAndStopWhenTheFormUnloads) {
  FormsFixture f;
  f.process->AddClientObject();
  auto form = New<frmTimers>(*f.process);
  form->Show();
  form->tmrRepeat.SetEnabled(true);
  form->Timer1.Tick = [&] {
    form->Timer1.SetEnabled(false);
    form->log.push_back("startup");
  };
  f.clock().Advance(650);  // repeat at 200, 400, 600; the start-up step at 100 comes first
  EXPECT_THAT(form->log, ::testing::ElementsAre("startup", "repeat", "repeat", "repeat"));
  form->Unload();
  form->log.clear();
  f.clock().Advance(1000);
  EXPECT_TRUE(form->log.empty());
  // Loading again enables the design's timer again (handlers stay wired).
  form->Show();
  f.clock().Advance(99);
  EXPECT_TRUE(form->log.empty());
  f.clock().Advance(1);
  EXPECT_THAT(form->log, ::testing::ElementsAre("startup"));
}

TEST(Timers, DoEventsLetsDueTimersAndWaitingUserActionsRun) {
  FormsFixture f;
  auto form = New<frmTimers>(*f.process);
  form->Show();
  bool clicked = false;
  FormsOf(*f.process).Post([&] { clicked = true; });
  EXPECT_FALSE(clicked);
  EXPECT_EQ(DoEvents(*f.process), 1);  // one form loaded
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(form->log.empty());  // nothing due yet: DoEvents lets no time pass
}

TEST(Timers, ATimerThatEndsItsProcessStopsAtTheMessageLoop) {
  FormsFixture f;
  auto form = New<frmTimers>(*f.process);
  form->Timer1.Tick = [&] { f.process->End(); };
  form->Show();
  f.clock().Advance(100);  // the clock's caller is not the process: it sees the end only
  EXPECT_TRUE(f.process->ended());
  EXPECT_FALSE(form->IsLoaded());
}

TEST(Timers, ProcessEndedPassesThroughDoEventsOfTheSameProcess) {
  FormsFixture f;
  auto form = New<frmTimers>(*f.process);
  form->Timer1.Tick = [&] { f.process->End(); };
  form->Show();
  // Time passes while the process lets its messages run (a user action inside DoEvents that
  // waits): the timer's end reaches the code that called DoEvents.
  FormsOf(*f.process).Post([&] { f.clock().Advance(100); });
  EXPECT_THROW(DoEvents(*f.process), system::ProcessEnded);
  EXPECT_TRUE(f.process->ended());
}

}  // namespace
}  // namespace platform::forms::testing
