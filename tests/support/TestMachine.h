// A Machine for tests: a fresh temporary home (removed afterwards) whose "C:" drive is a folder of
// its own, a fake clock and seeded GUIDs. Later layers extend it with their fixtures.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/system/Machine.h"

namespace testing_support {

class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The options of a test machine on a folder: drive "C:" = <folder>/c, home = C:\Users\user,
// programs in C:\Program Files\Kelvane.
platform::system::MachineOptions TestMachineOptions(const std::filesystem::path& folder);

class TestMachine {
 public:
  TestMachine();
  platform::system::Machine& machine() { return *machine_; }
  platform::system::Machine* operator->() { return machine_.get(); }
  const std::filesystem::path& root() const { return folder_.path(); }
  // A second Machine on the same home, as a second program on the same desktop would see it.
  std::unique_ptr<platform::system::Machine> Reopen() const;
  // Copies the language libraries of the source tree into the program folder's "lang".
  void InstallLanguageLibraries();
  // Copies a file of the program folder the build assembles ("Filecopy.avi") into the machine's.
  void InstallProgramFile(const std::string& name);
  // Puts the build's base templates into the program folder and installs them as an installation
  // does: into the user's templates folder, which Word's user-templates path and Excel's
  // TemplatesPath both are.
  void InstallBaseTemplates();

 private:
  TemporaryFolder folder_;
  std::unique_ptr<platform::system::Machine> machine_;
};

}  // namespace testing_support
