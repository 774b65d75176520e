/*
 * Tests how the joiner control is registered with the machine's class registry. Install registers
 * the class under both its ProgID and its class id, with the server file in the program folder.
 * CanUnloadNow is true only while no object made through the registry is alive. Uninstall removes
 * the registration, and afterwards creation by either name fails. The registration is stored with
 * the machine, so a reopened machine still finds it.
 */
#include "apps/conjunctor/Conjunctor.h"

#include <gtest/gtest.h>

#include "control/UserControl1.h"
#include "platform/system/Machine.h"
#include "tests/support/Errors.h"
#include "tests/support/TestMachine.h"

namespace conjunctor {
namespace {

namespace automation = platform::automation;

// Before any Install, creation by ProgID fails with the automation error for an object that cannot
// be created.
TEST(ConjunctorRegistration, TheControlIsMadeByProgIdAndClassIdUntilUninstalled) {
  testing_support::TestMachine m;
  auto& classes = m->classes();
  EXPECT_EQ(testing_support::ErrorNumberOf([&] { classes.CreateObject(kProgId); }),
            automation::err::kCannotCreateObject);
  Install(m.machine());
  // Install runs twice here, and every check below expects one working registration after both
  // calls.
  Install(m.machine());
  const auto registration = classes.Lookup(kClassId);
  ASSERT_TRUE(registration);
  EXPECT_EQ(registration->progId, kProgId);
  EXPECT_EQ(registration->server, m->ProgramFolder() + "\\Conjunctor.ocx");
  EXPECT_TRUE(CanUnloadNow(m.machine()));
  {
    auto byProgId = classes.CreateObject(kProgId);
    auto byClassId = classes.CreateObject(kClassId);
    EXPECT_EQ(byProgId->TypeName(), "UserControl1");
    // Each creation returns its own object, even when both names lead to the same class.
    EXPECT_NE(byProgId, byClassId);
    EXPECT_FALSE(CanUnloadNow(m.machine()));
  }
  // Both objects went out of scope at the closing brace, so nothing is holding the server any
  // more.
  EXPECT_TRUE(CanUnloadNow(m.machine()));
  Uninstall(m.machine());
  EXPECT_FALSE(classes.Lookup(kProgId));
  for (std::string_view name : {kProgId, kClassId})
    EXPECT_EQ(testing_support::ErrorNumberOf([&] { classes.CreateObject(name); }),
              automation::err::kCannotCreateObject);
}

// The registration is a record of the machine: a second program on the same desktop finds it.
TEST(ConjunctorRegistration, ARegistrationPersistsWithTheMachine) {
  testing_support::TestMachine m;
  Install(m.machine());
  auto other = m.Reopen();
  EXPECT_TRUE(other->classes().Lookup(kClassId));
  // The reopened machine gets its own Install before the control is created there.
  Install(*other);
  EXPECT_EQ(other->classes().CreateObject(kProgId)->TypeName(), "UserControl1");
}

}  // namespace
}  // namespace conjunctor
