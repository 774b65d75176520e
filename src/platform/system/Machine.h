// The user's desktop: everything a deliverable finds around it. One Machine per real run, its state
// under KELVANE_HOME; a test makes a fresh one in a temporary folder.
//
// The Machine owns the registry, the settings store and the state store (persisted in the home's
// machine.db), the regional settings, the file system with its drive table, the clock, the
// windows, keystrokes and clipboard, GUIDs, the help viewer, the class registry and the running
// processes. Layers above
// attach their own machine-wide state as services (the user agent, the Office applications, the
// ERP connection) without the Machine knowing them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/ClassRegistry.h"
#include "platform/system/Attachments.h"
#include "platform/system/Clock.h"
#include "platform/system/Desktop.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Locale.h"
#include "platform/system/Process.h"
#include "platform/system/Registry.h"
#include "platform/system/Settings.h"
#include "platform/system/Sqlite.h"
#include "platform/system/StateStore.h"

namespace platform::system {

struct MachineOptions {
  // Host folder that holds the machine's state (machine.db) and the user's folders.
  std::filesystem::path home;
  // Drive letters to host folders; "C:" is the file system root unless given.
  std::map<std::string, std::filesystem::path> drives;
  // Host folder of the installed programs (lang, help, base templates beside them).
  std::filesystem::path programFolder;
  std::string userName = "user";
  bool fakeClock = false;
  std::optional<std::uint64_t> guidSeed;
};

class Machine {
 public:
  explicit Machine(MachineOptions options);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // The real machine: home from KELVANE_HOME (default ~/.kelvane), "C:" the file system root.
  // A home whose path holds a "\" is refused (std::invalid_argument with a message for the user).
  static std::unique_ptr<Machine> FromEnvironment(std::filesystem::path programFolder);

  Registry& registry() { return registry_; }
  Settings& settings() { return settings_; }
  // What layers above keep for the user beside the registry (the user's command bars).
  StateStore& stateStore() { return stateStore_; }
  Locale& locale() { return locale_; }
  FileSystem& files() { return files_; }
  Clock& clock() { return *clock_; }
  Windows& windows() { return windows_; }
  Clipboard& clipboard() { return clipboard_; }
  Guids& guids() { return guids_; }
  HelpViewer& help() { return help_; }
  automation::ClassRegistry& classes() { return classes_; }

  const std::filesystem::path& home() const { return options_.home; }
  const std::string& userName() const { return options_.userName; }
  // Windows paths of the machine's folders, without a trailing "\".
  std::string ProgramFolder() const;
  std::string HomeFolder() const;
  std::string UserTemplatesFolder() const;
  std::string DocumentsFolder() const;
  // GetTempPathA: the temporary folder with its trailing "\".
  std::string GetTempPathA() const;

  // Shell: only "regsvr32 /s "<library>"" is carried out (the library is registered with the class
  // registry); every command is recorded; anything else raises 53.
  long Shell(std::string_view command, int windowStyle = 0);
  const std::vector<std::string>& ShellCommands() const { return shellCommands_; }

  // Processes: a deliverable starting, and the running server a client connects to.
  std::shared_ptr<Process> StartProcess(App app, std::string commandLine = {});
  std::shared_ptr<Process> RunningProcess(std::string_view exeName) const;
  void ProcessFinished(Process& process);

  // Machine-wide services of the layers above.
  template <class T>
  T& Service() {
    return services_.Get<T>(*this);
  }
  template <class T>
  T* FindService() const {
    return services_.Find<T>();
  }
  template <class T>
  T& SetService(std::unique_ptr<T> service) {
    return services_.Set<T>(std::move(service));
  }

 private:
  MachineOptions options_;
  SqliteDatabase db_;
  Registry registry_;
  Settings settings_;
  StateStore stateStore_;
  Locale locale_;
  FileSystem files_;
  std::unique_ptr<Clock> clock_;
  Windows windows_;
  Clipboard clipboard_;
  Guids guids_;
  HelpViewer help_;
  std::unique_ptr<automation::RegistrationStore> registrations_;
  automation::ClassRegistry classes_;
  std::vector<std::string> shellCommands_;
  std::vector<std::shared_ptr<Process>> processes_;
  Attachments<Machine> services_;  // last: services may use everything above while they go
};

}  // namespace platform::system
