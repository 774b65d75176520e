/*
 * Builds a Machine from options completed with defaults, and opens the registry, state store and
 * locale on one database in the home folder. The user's folders are exposed as Windows paths
 * through the file system's drive table. Shell accepts only silent regsvr32 commands, which it
 * turns into class registrations. StartProcess and RunningProcess keep a process list whose ended
 * entries are dropped at the next start.
 */
#include "platform/system/Machine.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/system/ClassRegistrations.h"
#include "platform/system/FileSave.h"

namespace platform::system {
namespace fs = std::filesystem;

namespace {

MachineOptions Completed(MachineOptions options) {
  if (options.drives.empty()) options.drives["C:"] = "/";
  // canonical needs the folder to exist, so it is created first; the home then becomes an absolute
  // path with links and dots resolved.
  fs::create_directories(options.home);
  options.home = fs::canonical(options.home);
  if (options.programFolder.empty()) options.programFolder = options.home / "program";
  return options;
}

// `regsvr32 /s "<library>"` (the quotes optional); nullopt for any other command.
std::optional<std::string> RegistrationTarget(std::string_view command) {
  // Takes one word: leading blanks are skipped, then either a quoted run up to the next quote
  // (nullopt if no quote closes it) or the text up to the next blank; at the end of the text it
  // yields an empty word.
  auto next = [&](std::string_view& rest) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    std::string word;
    if (!rest.empty() && rest.front() == '"') {
      const auto close = rest.find('"', 1);
      if (close == std::string_view::npos) return std::optional<std::string>();
      word = rest.substr(1, close - 1);
      rest.remove_prefix(close + 1);
    } else {
      const auto blank = rest.find(' ');
      word = rest.substr(0, blank);
      rest.remove_prefix(blank == std::string_view::npos ? rest.size() : blank);
    }
    return std::optional<std::string>(word);
  };
  std::string_view rest = command;
  const auto program = next(rest), flag = next(rest), library = next(rest);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  // Example: regsvr32 /S "C:\prog\x.dll" gives C:\prog\x.dll; a missing library arrives as an
  // empty word and is rejected, as is any trailing word.
  if (!program || !flag || !library || !rest.empty() || library->empty()) return std::nullopt;
  if (!automation::EqualsIgnoreCase(*program, "regsvr32") &&
      !automation::EqualsIgnoreCase(*program, "regsvr32.exe"))
    return std::nullopt;
  if (!automation::EqualsIgnoreCase(*flag, "/s")) return std::nullopt;
  return library;
}

}  // namespace

// Members start in declaration order. options_ is completed before db_ takes its path, db_ exists
// before the registry and state store are given it, and registrations_ exists before classes_ is
// given it; reordering the members in Machine.h breaks this.
Machine::Machine(MachineOptions options)
    : options_(Completed(std::move(options))),
      db_((options_.home / "machine.db").string()),
      registry_(db_),
      settings_(registry_),
      stateStore_(db_),
      locale_(registry_),
      files_(options_.drives),
      clock_(options_.fakeClock ? std::unique_ptr<Clock>(std::make_unique<FakeClock>())
                                : std::make_unique<SystemClock>()),
      guids_(options_.guidSeed),
      registrations_(std::make_unique<ClassRegistrations>(registry_)),
      classes_(*registrations_) {
  // The user's folders are made before the leftover sweep below walks them.
  for (const auto& folder : {fs::path("Templates"), fs::path("Documents"), fs::path("Temp")})
    fs::create_directories(options_.home / folder);
  // What a killed save left in the folders the user works in.
  for (const auto& folder :
       {fs::path(), fs::path("Templates"), fs::path("Documents"), fs::path("Temp")})
    RemoveSaveLeftovers(options_.home / folder);
}

Machine::~Machine() = default;

std::unique_ptr<Machine> Machine::FromEnvironment(fs::path programFolder) {
  MachineOptions options;
  // An empty KELVANE_HOME counts as unset; without HOME the home falls back to /tmp/.kelvane.
  if (const char* home = std::getenv("KELVANE_HOME"); home && *home) {
    options.home = home;
  } else {
    const char* user = std::getenv("HOME");
    options.home = fs::path(user && *user ? user : "/tmp") / ".kelvane";
  }
  // The system composes Windows paths with "\": a home holding one would be split into two
  // folders, and the desktop's state with it.
  if (options.home.string().find('\\') != std::string::npos)
    throw std::invalid_argument("the home folder " + options.home.string() +
                                " holds a \"\\\"; set KELVANE_HOME to a folder without one");
  if (const char* user = std::getenv("USER"); user && *user) options.userName = user;
  options.programFolder = std::move(programFolder);
  return std::make_unique<Machine>(std::move(options));
}

std::string Machine::ProgramFolder() const {
  return files_.WindowsPath(options_.programFolder);
}
std::string Machine::HomeFolder() const {
  return files_.WindowsPath(options_.home);
}
std::string Machine::UserTemplatesFolder() const {
  return files_.WindowsPath(options_.home / "Templates");
}
std::string Machine::DocumentsFolder() const {
  return files_.WindowsPath(options_.home / "Documents");
}
std::string Machine::GetTempPathA() const {
  return files_.WindowsPath(options_.home / "Temp") + "\\";
}

long Machine::Shell(std::string_view command, int) {
  // The command is recorded before it is parsed, so rejected commands appear in ShellCommands too.
  shellCommands_.emplace_back(command);
  const auto library = RegistrationTarget(command);
  if (!library) automation::Raise(automation::err::kFileNotFound);
  // regsvr32 reports its own failures in a box that /s suppresses; the caller sees a started
  // process.
  classes_.RegisterServer(*library);
  // The id counts every command so far, so the first call returns 1001 and the third 1003, even if
  // an earlier command raised.
  return static_cast<long>(shellCommands_.size()) + 1000;
}

std::shared_ptr<Process> Machine::StartProcess(App app, std::string commandLine) {
  // Ended processes are dropped before the new one is added; a caller still holding its shared_ptr
  // keeps that process object alive.
  std::erase_if(processes_, [](const auto& p) { return p->ended(); });
  if (app.path.empty()) app.path = ProgramFolder();
  processes_.push_back(std::make_shared<Process>(*this, std::move(app), std::move(commandLine)));
  return processes_.back();
}

std::shared_ptr<Process> Machine::RunningProcess(std::string_view exeName) const {
  // The search runs newest first, so of two running copies of one exe the later started is
  // returned; names compare in any letter case.
  for (auto it = processes_.rbegin(); it != processes_.rend(); ++it)
    if (!(*it)->ended() && automation::EqualsIgnoreCase((*it)->app().exeName, exeName)) return *it;
  return nullptr;
}

void Machine::ProcessFinished(Process&) {
  // Ended processes are let go at the next start: the process may still be on the call stack.
}

}  // namespace platform::system
