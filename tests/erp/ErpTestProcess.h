// A Marrowby process on a test machine with the demo ERP, the language libraries (texts of the
// deliverable's own group) and a user who answers every box with its default and remembers it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "erp/ErpState.h"
#include "platform/forms/MsgBox.h"
#include "platform/resources/ResourceServer.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/TestMachine.h"

namespace erp {

class RecordingUser : public platform::forms::UserAgent {
 public:
  long Answer(const platform::forms::MessageBox& box) override {
    boxes.push_back(box);
    return box.DefaultResult();
  }
  std::optional<std::string> AnswerInput(const platform::forms::InputBoxRequest&) override {
    ADD_FAILURE() << "unexpected input box";
    return std::nullopt;
  }
  void DriveModal(platform::forms::Form&) override { ADD_FAILURE() << "unexpected dialog"; }
  std::vector<platform::forms::MessageBox> boxes;
};

class ErpTestProcess : public ::testing::Test {
 protected:
  ErpTestProcess() {
    platform::resources::Install(m.machine());
    m.InstallLanguageLibraries();
    auto recording = std::make_unique<RecordingUser>();
    user = recording.get();
    m->SetService<platform::forms::UserAgent>(std::move(recording));
    process = m->StartProcess({.exeName = "Marrowby"});
  }
  ErpState& state() { return process->State<ErpState>(); }

  testing_support::TestMachine m;
  testing_support::ErpFixture erp{m.machine()};
  RecordingUser* user = nullptr;
  std::shared_ptr<platform::system::Process> process;
};

}  // namespace erp
