/*
 * Checks that an array of hosted controls makes each element from its ProgId and that each element
 * has its own object. Joiner stands in as the hosted class: it answers dispatch id 7 and hands
 * every other id to HostedObject. frmHost wires a Click handler for each element, which records
 * the element's index. A name the object does not support raises kMemberNotSupported.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/automation/AutomationError.h"
#include "platform/automation/ClassRegistry.h"
#include "tests/platform/forms/FormsTestSupport.h"

namespace platform::forms::testing {
namespace {

using automation::Variant;

// A hosted control with one member by dispatch id that selects it and raises Click.
class Joiner : public HostedObject {
 public:
  std::string TypeName() const override { return "Joiner"; }
  Variant InvokeId(long dispatchId, std::span<Variant> args,
                   automation::CallKind kind = automation::CallKind::Method) override {
    // Dispatch id 7 expects at least one argument. When that argument is true, Joiner raises Click
    // through its site, which only exists once the object sits in a control.
    if (dispatchId != 7) return HostedObject::InvokeId(dispatchId, args, kind);
    selected = args[0].AsBool();
    if (selected && Site()) Site()->RaiseObjectEvent("Click", {});
    return {};
  }
  bool selected = false;
};

class frmHost : public Form {
 public:
  explicit frmHost(system::Process& process) : Form(process, "frmHost") {
    ctlJoiner.Add(0).SetProgId("Test.Joiner");
    // The callback of Wire gets each element and its index. Element 1, loaded later, is wired too,
    // which is why clicks holds exactly 1.
    ctlJoiner.Wire([this](ObjectControl& control, int index) {
      control.Click = [this, index] { clicks.push_back(index); };
    });
  }
  ControlArray<ObjectControl> ctlJoiner{*this, "ctlJoiner"};
  std::vector<int> clicks;
};

TEST(HostedControls, AnArrayOfHostedControlsIsMadeFromItsProgIdAndRaisesItsEvents) {
  FormsFixture f;
  f.machine().classes().RegisterClass(
      {"Test.Joiner", "{00000000-0000-4000-8000-000000000001}", "Joiner.ocx"},
      [](const automation::ClassRegistration&) { return std::make_shared<Joiner>(); });
  auto form = New<frmHost>(*f.process);
  ObjectControl& second = form->ctlJoiner.Load(1);
  EXPECT_EQ(second.TypeName(), "Joiner");
  // Loading element 1 calls the registered factory again, so the two elements hold different
  // Joiner objects.
  EXPECT_NE(second.Object(), form->ctlJoiner(0).Object());
  std::vector<Variant> args{Variant(true)};
  second.InvokeId(7, args);
  EXPECT_TRUE(std::static_pointer_cast<Joiner>(second.Object())->selected);
  EXPECT_THAT(form->clicks, ::testing::ElementsAre(1));
  long error = 0;
  try {
    form->ctlJoiner(0).Invoke("Missing", automation::CallKind::Method);
  } catch (const automation::AutomationError& e) {
    error = e.number();
  }
  EXPECT_EQ(error, automation::err::kMemberNotSupported);
}

}  // namespace
}  // namespace platform::forms::testing
