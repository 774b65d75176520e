/*
 * Builds test machines on a per-test temporary folder. TemporaryFolder makes a uniquely named
 * directory and removes it when destroyed. TestMachineOptions maps drive C: into that folder, with
 * a fake clock and a fixed GUID seed, and TestMachine constructs its Machine from those options.
 * The install helpers copy files from the build and source trees into the program folder through
 * its host path.
 */
#include "tests/support/TestMachine.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "outside/Installation.h"

namespace testing_support {
namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder() {
  std::random_device random;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Outside a running test there is no test info, so a fixed name is used; every non-alphanumeric
  // character becomes an underscore.
  std::string name = info ? std::string(info->name()) : "kelvane";
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  // Two random draws make it unlikely that repeated runs of the same test pick the same folder.
  path_ = fs::temp_directory_path() /
          ("kelvane-" + name + "-" + std::to_string(random()) + std::to_string(random()));
  fs::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, ec);
}

platform::system::MachineOptions TestMachineOptions(const fs::path& folder) {
  platform::system::MachineOptions options;
  const fs::path drive = folder / "c";
  options.drives["C:"] = drive;
  options.home = drive / "Users" / "user";
  options.programFolder = drive / "Program Files" / "Kelvane";
  // Only the program folder is created on the host here; home is just set as a path.
  fs::create_directories(options.programFolder);
  options.fakeClock = true;
  // A fixed seed makes the machine's generated GUIDs the same on every run.
  options.guidSeed = 42;
  return options;
}

// folder_ is declared before machine_, so it exists when its path is read here and is destroyed
// after the machine.
TestMachine::TestMachine()
    : machine_(std::make_unique<platform::system::Machine>(TestMachineOptions(folder_.path()))) {}

void TestMachine::InstallLanguageLibraries() {
  const fs::path target = machine_->files().HostPath(machine_->ProgramFolder()) / "lang";
  fs::create_directories(target);
  for (const auto& entry : fs::directory_iterator(fs::path(KELVANE_SOURCE_DIR) / "lang"))
    fs::copy_file(entry.path(), target / entry.path().filename(),
                  fs::copy_options::overwrite_existing);
}

void TestMachine::InstallProgramFile(const std::string& name) {
  fs::copy_file(fs::path(KELVANE_PROGRAM_DIR) / name,
                machine_->files().HostPath(machine_->ProgramFolder()) / name,
                fs::copy_options::overwrite_existing);
}

void TestMachine::InstallBaseTemplates() {
  for (const char* name :
       {"Qarn Related Word Template - Base.dot", "Qarn Related Excel Template - Base.xlt"})
    InstallProgramFile(name);
  outside::InstallBaseTemplates(*machine_);
}

// The same folder gives the same options, so the new machine sees the files written through the
// first.
std::unique_ptr<platform::system::Machine> TestMachine::Reopen() const {
  return std::make_unique<platform::system::Machine>(TestMachineOptions(folder_.path()));
}

}  // namespace testing_support
