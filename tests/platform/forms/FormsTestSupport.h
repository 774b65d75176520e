// A process on a test machine with a scripted user, and a form that logs its life.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/system/Machine.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"

namespace platform::forms::testing {

// A form whose events write to a log ("Load", "QueryUnload 1" ...).
class LoggingForm : public Form {
 public:
  LoggingForm(system::Process& process, std::string name, std::vector<std::string>& log)
      : Form(process, std::move(name)), log_(log) {}

  std::function<void()> onLoad;
  std::function<void(bool&)> onUnload;
  std::function<void()> onTerminate;

 protected:
  void Form_Initialize() override { log_.push_back(Name() + " Initialize"); }
  void Form_Load() override {
    log_.push_back(Name() + " Load");
    if (onLoad) onLoad();
  }
  void Form_Activate() override { log_.push_back(Name() + " Activate"); }
  void Form_Deactivate() override { log_.push_back(Name() + " Deactivate"); }
  void Form_Resize() override { log_.push_back(Name() + " Resize"); }
  void Form_QueryUnload(bool& cancel, int mode) override {
    log_.push_back(Name() + " QueryUnload " + std::to_string(mode));
  }
  void Form_Unload(bool& cancel) override {
    log_.push_back(Name() + " Unload");
    if (onUnload) onUnload(cancel);
  }
  void Form_Terminate() override {
    log_.push_back(Name() + " Terminate");
    if (onTerminate) onTerminate();
  }

  std::vector<std::string>& log_;
};

// A machine with a scripted user and one running process.
struct FormsFixture {
  testing_support::TestMachine test;
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(test.machine());
  std::shared_ptr<system::Process> process =
      test->StartProcess(system::App{"C:\\Program Files\\Kelvane", "Marrowby", "", "Kelvane"});
  std::vector<std::string> log;

  system::Machine& machine() { return test.machine(); }
  system::Clock& clock() { return test->clock(); }
};

}  // namespace platform::forms::testing
