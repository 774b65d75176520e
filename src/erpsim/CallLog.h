// The record of everything the bridge asked of the simulated ERP, in order: the session chain, and
// for each procedure object its creation, registration, reset, context, calls with their arguments
// and input-list rows, the release of each output object and its own release. Tests assert the
// calling protocol on it.
#pragma once

#include <string>
#include <vector>

#include "platform/automation/Variant.h"
#include "platform/bridge/BridgeClasses.h"

namespace erpsim {

enum class Step {
  SessionChain,       // GetObject of the moniker, zdlToolKit_getDefaultToolkit, createUserInfo
  CreateUserSession,  // createUserSession
  Create,             // a procedure object created by its class id
  AddManager,         // addmanager; the entry's reference is the one handed back
  Reset,              // the class's reset procedure
  SetContext,         // the class's set-context procedure
  Call,               // any other dispatch number
  ReleaseOutput,      // the caller let go of an output object
  Release,            // the caller let go of the procedure object
};

struct LoggedArgument {
  platform::automation::Variant value;  // Empty for an input list
  std::string list;                     // an input list: its class name
  std::vector<platform::automation::Variant> rows;
};

struct LogEntry {
  Step step = Step::Call;
  std::string member;  // session chain member, or the name of the procedure called
  platform::bridge::ProcedureClass procedureClass =
      platform::bridge::ProcedureClass::MappingManager;
  long manager = 0;  // 0 for the session chain
  int reference = 0;
  long dispatchId = 0;
  std::vector<LoggedArgument> arguments;

  // One line: "create MappingManager#2", "addmanager MappingManager#2 -> MappingManager#2'",
  // "MappingManager#2' reset 104", "MappingManager#2' setcontext 121(\"100/demo/en\")",
  // "MappingManager#2' call 123 ReadCompany(\"\")", "MappingManager#2' release output",
  // "release MappingManager#2". A quote mark counts the registrations behind a reference.
  std::string ToString() const;
};

class CallLog {
 public:
  void Add(LogEntry entry) { entries_.push_back(std::move(entry)); }
  void Clear() { entries_.clear(); }
  const std::vector<LogEntry>& entries() const { return entries_; }

  // Every entry as a line.
  std::vector<std::string> Lines() const;
  // The lines of one procedure object's entries.
  std::vector<std::string> LinesOf(long manager) const;
  // The calls of one procedure.
  std::vector<LogEntry> CallsOf(platform::bridge::ProcedureClass procedureClass,
                                long dispatchId) const;

 private:
  std::vector<LogEntry> entries_;
};

// An argument as the log shows it: texts quoted, numbers plain, lists as name[rows].
std::string Describe(const LoggedArgument& argument);

}  // namespace erpsim
