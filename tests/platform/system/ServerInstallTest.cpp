/*
 * Checks that installing server programs on one machine registers each class against its own
 * program's executable in the program folder. Objects of one program's classes come from one
 * shared process, and another program's come from another. Installing a program that is already
 * installed adds no classes. Probe is a minimal server object, used only to see which process made
 * it.
 */
#include "platform/system/ServerInstall.h"

#include <gtest/gtest.h>

#include "platform/automation/ClassRegistry.h"
#include "platform/system/Machine.h"
#include "platform/system/ServerObject.h"
#include "tests/support/TestMachine.h"

namespace platform::system {
namespace {

class Probe : public ServerObject {
 public:
  explicit Probe(std::shared_ptr<Process> process) : ServerObject(std::move(process), "Probe") {}
};

// Reaches the process that made an object; the reference cast throws std::bad_cast if the object
// is not a ServerObject.
Process& ServingProcess(const automation::ObjectRef& object) {
  return dynamic_cast<ServerObject&>(*object).process();
}

// Programs on one machine are installed each on its own: a program's classes name its own file and
// are made in its own running process, and installing a program again registers nothing new.
TEST(ServerInstall, EachProgramServesItsOwnClassesFromItsOwnProcess) {
  testing_support::TestMachine test;
  Machine& machine = test.machine();
  InstallServer(machine, "Alpha",
                {ServerClassOf<Probe>("Alpha.One", "{00000000-0000-0000-0000-00000000000A}"),
                 ServerClassOf<Probe>("Alpha.Two", "{00000000-0000-0000-0000-00000000000B}")});
  InstallServer(machine, "Beta",
                {ServerClassOf<Probe>("Beta.One", "{00000000-0000-0000-0000-00000000000C}")});
  InstallServer(machine, "Alpha",
                {ServerClassOf<Probe>("Alpha.Three", "{00000000-0000-0000-0000-00000000000D}")});

  auto& classes = machine.classes();
  EXPECT_EQ(classes.Lookup("Alpha.Two").value().server, machine.ProgramFolder() + "\\Alpha.exe");
  EXPECT_EQ(classes.Lookup("Beta.One").value().server, machine.ProgramFolder() + "\\Beta.exe");
  // The second install of Alpha registered nothing, so its new class is unknown to the class
  // registry.
  EXPECT_FALSE(classes.Lookup("Alpha.Three"));

  const auto one = classes.CreateObject("Alpha.One");
  const auto two = classes.CreateObject("{00000000-0000-0000-0000-00000000000B}");
  const auto beta = classes.CreateObject("Beta.One");
  EXPECT_EQ(&ServingProcess(one), &ServingProcess(two));
  EXPECT_EQ(ServingProcess(one).app().exeName, "Alpha");
  EXPECT_EQ(ServingProcess(beta).app().exeName, "Beta");
}

}  // namespace
}  // namespace platform::system
