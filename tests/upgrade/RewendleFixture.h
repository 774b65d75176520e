// Rewendle's upgrade window on a test machine: the language libraries installed, a scripted user
// who has read the start message, and an empty folder C:\Templates.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/forms/Forms.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/Machine.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"
#include "upgrade/frmMain.h"

namespace upgrade {

inline constexpr const char* kNotFound = "The file cannot be found.";
inline constexpr const char* kReadOnly = "The file is read-only.";
inline constexpr const char* kNotWordTemplate = "The file is not a Word template (.dot).";

class RewendleTest : public ::testing::Test {
 protected:
  // withMissingDrive: the machine has a drive "D:" whose host folder is missing (not ready).
  explicit RewendleTest(bool withMissingDrive = false)
      : RewendleTest([withMissingDrive](platform::system::MachineOptions& options) {
          if (withMissingDrive) options.drives["D:"] = options.drives["C:"].parent_path() / "d";
        }) {}
  // A machine whose options the test changes first.
  explicit RewendleTest(const std::function<void(platform::system::MachineOptions&)>& change)
      : machine_(MakeMachine(folder_.path(), change)) {
    platform::resources::Install(machine());
    const auto lang = machine().files().HostPath(machine().ProgramFolder()) / "lang";
    std::filesystem::create_directories(lang);
    for (const char* library : {"reszdl20.dll", "reszdl30.dll"})
      std::filesystem::copy_file(std::filesystem::path(KELVANE_SOURCE_DIR) / "lang" / library,
                                 lang / library);
    machine().files().CreateFolders("C:\\Templates");
  }

  platform::system::Machine& machine() { return *machine_; }

  // The window as the program shows it, the start message answered.
  frmMain& Open() {
    process_ = machine().StartProcess({.exeName = "Rewendle", .title = "Rewendle"});
    user.WillAnswer(platform::forms::vbOK, "rebuilds a Word template");
    window_ = platform::forms::New<frmMain>(*process_);
    window_->Show();
    return *window_;
  }
  platform::system::Process& process() { return *process_; }
  void WriteFile(const std::string& path) { machine().files().WriteFile(path, "template"); }

 private:
  static std::unique_ptr<platform::system::Machine> MakeMachine(
      const std::filesystem::path& folder,
      const std::function<void(platform::system::MachineOptions&)>& change) {
    auto options = testing_support::TestMachineOptions(folder);
    change(options);
    return std::make_unique<platform::system::Machine>(std::move(options));
  }

  testing_support::TemporaryFolder folder_;
  std::unique_ptr<platform::system::Machine> machine_;

 protected:
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(machine());

 private:
  std::shared_ptr<platform::system::Process> process_;
  std::shared_ptr<frmMain> window_;
};

}  // namespace upgrade
