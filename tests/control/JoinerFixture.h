// A test form in the template designer's process hosting the joiner as the filter editor does: the
// control array ctlConjunctor, reached only late bound through the ObjectControl, its Click
// handled with the element's index. The library is registered on the machine as the suite's
// set-up registers it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/conjunctor/Conjunctor.h"
#include "control/UserControl1.h"
#include "platform/automation/Conversions.h"
#include "platform/forms/Forms.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/Machine.h"
#include "tests/support/Errors.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"

namespace control::testing {

namespace automation = platform::automation;
namespace forms = platform::forms;
using automation::CallKind;
using automation::Variant;

class frmJoinerHost : public forms::Form {
 public:
  frmJoinerHost(platform::system::Process& process, forms::PropertyBag bag)
      : Form(process, "frmJoinerHost") {
    auto& first = ctlConjunctor.Add(0);
    first.SetProgId(std::string(conjunctor::kProgId));
    first.SetPropertyBag(std::move(bag));
    ctlConjunctor.Wire([this](forms::ObjectControl& control, int index) {
      control.Click = [this, index] { clicks.push_back(index); };
    });
  }
  forms::ControlArray<forms::ObjectControl> ctlConjunctor{*this, "ctlConjunctor"};
  std::vector<int> clicks;
};

class UserControl1Test : public ::testing::Test {
 protected:
  UserControl1Test() {
    platform::resources::Install(machine());
    conjunctor::Install(machine());
  }

  platform::system::Machine& machine() { return test.machine(); }
  // A host form, loaded, with the design bag of element 0.
  std::shared_ptr<frmJoinerHost> Host(forms::PropertyBag bag = {}) {
    auto form = forms::New<frmJoinerHost>(*process, std::move(bag));
    form->Show();
    return form;
  }
  // The filter editor's way: by dispatch id through the extender.
  static Variant Call(forms::ObjectControl& control, long id, CallKind kind,
                      std::vector<Variant> args = {}) {
    return control.InvokeId(id, args, kind);
  }
  static void Put(forms::ObjectControl& control, long id, Variant value) {
    Call(control, id, CallKind::PropertyLet, {std::move(value)});
  }
  static UserControl1& Joiner(forms::ObjectControl& control) {
    return static_cast<UserControl1&>(*control.Object());
  }
  static forms::OptionButton& Button(forms::ObjectControl& control, const char* name) {
    return Joiner(control).Surface().Controls<forms::OptionButton>(name);
  }

  testing_support::TestMachine test;
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(machine());
  std::shared_ptr<platform::system::Process> process =
      machine().StartProcess({.exeName = "Marrowby", .title = "Marrowby"});
};

}  // namespace control::testing
