/*
 * Tests a form's default instance. There is one object per form class in a process, and it is
 * found only after its first reference. It keeps its fields across Unload and Show, and it raises
 * Form_Terminate only when the process ends with the form unloaded.
 */
#include <gtest/gtest.h>

#include "tests/platform/forms/FormsTestSupport.h"

namespace platform::forms::testing {
namespace {

class frmKept : public Form {
 public:
  explicit frmKept(system::Process& process) : Form(process, "frmKept") {}
  std::string remembered;  // module-level state
  int terminates = 0;
  std::function<void()> onTerminate;

 protected:
  // Counts terminations and calls the optional hook, so the tests can see whether and when
  // Terminate ran.
  void Form_Terminate() override {
    ++terminates;
    if (onTerminate) onTerminate();
  }
};

TEST(DefaultInstance, OneObjectPerFormThatOutlivesUnloadAndTerminatesWhenTheProcessEndsIdle) {
  FormsFixture f;
  f.process->AddClientObject();
  auto form = DefaultInstance<frmKept>(*f.process);
  EXPECT_EQ(FindDefaultInstance<frmKept>(*f.process), form);
  form->remembered = "kept";
  form->Show();
  form->Unload();
  auto again = DefaultInstance<frmKept>(*f.process);
  ASSERT_EQ(again, form);
  EXPECT_EQ(again->remembered, "kept");
  again->Show();
  // Each Show after an Unload loads the same object again, so the count reaches 2.
  EXPECT_EQ(again->LoadCount(), 2);
  again->Unload();
  EXPECT_EQ(again->terminates, 0);
  f.process->ReleaseClientObject();  // nothing holds the process any more
  EXPECT_TRUE(f.process->ended());
  EXPECT_EQ(again->terminates, 1);
}

TEST(DefaultInstance, NoneUntilTheFirstReference) {
  FormsFixture f;
  EXPECT_EQ(FindDefaultInstance<frmKept>(*f.process), nullptr);
}

TEST(DefaultInstance, AProcessThatGoesWhileItsFormIsLoadedRunsNoTerminate) {
  bool terminated = false;
  {
    FormsFixture f;
    auto form = DefaultInstance<frmKept>(*f.process);
    form->onTerminate = [&] { terminated = true; };
    form->Show();
  }
  EXPECT_FALSE(terminated);
}

}  // namespace
}  // namespace platform::forms::testing
