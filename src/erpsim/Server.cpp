/*
 * Runs the simulated ERP's side of the bridge: user sessions, procedure objects, the dispatch of
 * their calls and the call log. A call enters through Invoke. Live checks the object and its
 * reference, the call is logged and a pending fault is taken, and reset or context setting is
 * handled there. Other calls go through CallGuarded, Call and RunWhole to the procedure's handler.
 * The managers, sessions, continuations and the files of the running call are shared by these
 * steps. A context-requiring procedure works only after SetContext with the current company's
 * string, and after AddManager only the reference it returned is accepted.
 */
#include "erpsim/Server.h"

#include <stdexcept>

#include "erpsim/Company.h"
#include "erpsim/ErpDatabase.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/bridge/BridgeError.h"
#include "platform/system/SqliteError.h"

namespace erpsim {

using platform::automation::Variant;
namespace bridge = platform::bridge;

namespace {

// The source of a failure inside the ERP that no procedure reports itself.
constexpr std::string_view kServerFailure = "java.lang.RuntimeException";

// An InputList argument is logged by its name and rows instead of as the object; every other
// argument, an empty object included, is logged as the variant itself.
std::vector<LoggedArgument> Logged(std::span<Variant> args) {
  std::vector<LoggedArgument> logged;
  for (const auto& arg : args) {
    const bridge::InputList* list = nullptr;
    if (arg.IsObject() && !arg.IsNothing())
      list = dynamic_cast<const bridge::InputList*>(arg.AsObject().get());
    if (list)
      logged.push_back({Variant(), std::string(list->info().name), list->rows()});
    else
      logged.push_back({arg, {}, {}});
  }
  return logged;
}

// A bridge-error fault is raised through the bridge with its source and description; any other
// kind is raised as an automation error with its number.
[[noreturn]] void Throw(const Fault& fault) {
  if (fault.kind == Fault::Kind::BridgeError)
    bridge::RaiseBridgeError(fault.source, fault.description);
  platform::automation::Raise(fault.number, fault.source, fault.description);
}

}  // namespace

// The constructor is private, so make_shared cannot reach it; a shared_ptr is still needed because
// WatchRelease takes weak_from_this.
std::shared_ptr<Server> Server::Create(std::unique_ptr<platform::system::SqliteDatabase> db) {
  return std::shared_ptr<Server>(new Server(std::move(db)));
}

std::shared_ptr<Server> Server::Open(const std::string& path) {
  return Create(OpenErpDatabase(path));
}

// statements_ is built on *db_, so it depends on db_ being declared, and therefore initialized,
// before it.
Server::Server(std::unique_ptr<platform::system::SqliteDatabase> db)
    : db_(std::move(db)), statements_(*db_), procedures_(StandardProcedures()) {}

std::string Server::ContextString() {
  if (faults_.contextEmpty) return {};
  const auto company = CurrentCompany(statements_);
  return company ? company->contextString : std::string();
}

std::string Server::KeepContinuation(Continuation continuation) {
  // The counter only grows, giving "batch-1", "batch-2" and so on, so a text that was taken is
  // never handed out again.
  std::string text = "batch-" + std::to_string(++lastContinuation_);
  continuations_[text] = std::move(continuation);
  return text;
}

// Erasing on take makes each text good for one fetch; a second fetch with it finds nothing.
std::optional<Server::Continuation> Server::TakeContinuation(const std::string& text) {
  const auto found = continuations_.find(text);
  if (found == continuations_.end()) return std::nullopt;
  Continuation continuation = std::move(found->second);
  continuations_.erase(found);
  return continuation;
}

void Server::DropContinuations(long manager) {
  std::erase_if(continuations_, [&](const auto& kept) { return kept.second.manager == manager; });
}

void Server::SessionChainStep(std::string_view member) {
  LogEntry entry;
  entry.step = Step::SessionChain;
  entry.member = member;
  log_.Add(std::move(entry));
}

long Server::CreateUserSession() {
  LogEntry entry;
  entry.step = Step::CreateUserSession;
  entry.member = "createUserSession";
  log_.Add(std::move(entry));
  // The refusal comes after the log entry, so the refused attempt still appears in the log, and no
  // session number is used up.
  if (faults_.userSessionFails)
    bridge::RaiseBridgeError("java.lang.SecurityException", "The user session was refused");
  sessions_.insert(++lastSession_);
  return lastSession_;
}

long Server::CreateManager(bridge::ProcedureClass procedureClass) {
  // Ids start at 1, and a new manager's reference starts at 1, which is the reference logged here.
  const long id = ++lastManager_;
  Manager& manager = managers_[id] = Manager{procedureClass, id};
  log_.Add(Entry(Step::Create, {id, 1}, manager));
  return id;
}

void Server::ReleaseManager(long id) {
  const auto found = managers_.find(id);
  // Releasing an unknown or already released id does nothing and logs nothing.
  if (found == managers_.end()) return;
  log_.Add(Entry(Step::Release, {id, found->second.reference}, found->second));
  managers_.erase(found);
  DropContinuations(id);
}

// Both the id and the reference must match: after AddManager has raised the reference from 1 to 2,
// the old reference 1 is refused here.
Server::Manager& Server::Live(bridge::ManagerRef ref) {
  const auto found = managers_.find(ref.manager);
  if (found == managers_.end())
    bridge::RaiseBridgeError(bridge::kIllegalState, "The procedure object is not known");
  if (found->second.reference != ref.reference)
    bridge::RaiseBridgeError(bridge::kIllegalState,
                             "The procedure object was handed to a user session; use the "
                             "reference the session handed back");
  return found->second;
}

LogEntry Server::Entry(Step step, bridge::ManagerRef ref, const Manager& manager) const {
  LogEntry entry;
  entry.step = step;
  entry.procedureClass = manager.procedureClass;
  entry.manager = ref.manager;
  entry.reference = ref.reference;
  return entry;
}

bridge::ManagerRef Server::AddManager(long session, bridge::ManagerRef ref) {
  Manager& manager = Live(ref);
  // The session must be one that CreateUserSession opened.
  if (!sessions_.contains(session))
    bridge::RaiseBridgeError(bridge::kIllegalState, "The user session is not open");
  manager.session = session;
  // Each registration raises the reference by one, which makes every reference the caller held
  // before stale.
  ++manager.reference;
  log_.Add(Entry(Step::AddManager, {ref.manager, manager.reference}, manager));
  return {ref.manager, manager.reference};
}

Variant Server::Invoke(bridge::ManagerRef ref, long dispatchId, std::span<Variant> args) {
  Manager& manager = Live(ref);
  const auto& info = bridge::ClassInfo(manager.procedureClass);
  // The step is chosen by comparing the dispatch number with the class's reset and setContext
  // numbers; every other number is a procedure call.
  const Step step = dispatchId == info.reset        ? Step::Reset
                    : dispatchId == info.setContext ? Step::SetContext
                                                    : Step::Call;
  LogEntry entry = Entry(step, ref, manager);
  entry.dispatchId = dispatchId;
  entry.arguments = Logged(args);
  if (step == Step::Call)
    if (const Procedure* procedure = procedures_.Find(manager.procedureClass, dispatchId))
      entry.member = procedure->name;
  // The call is logged before faults and checks act, so failing calls appear in the log too; only
  // calls on an unknown or stale reference, refused by Live, are not logged.
  log_.Add(entry);

  // Taking the fault uses it up. An Output fault is not raised; Call applies it to the result.
  // Every other kind is raised before a reset or context setting can take effect.
  std::optional<Fault> fault = faults_.Take(manager.procedureClass, dispatchId);
  if (fault && fault->kind != Fault::Kind::Output) Throw(*fault);
  switch (step) {
    case Step::Reset:
      DropContinuations(ref.manager);
      return {};
    case Step::SetContext:
      if (args.empty())
        bridge::RaiseBridgeError(bridge::kIllegalArgument, "SetContextString needs a context");
      // The context is kept per procedure object and compared with the company's on every call
      // that needs it.
      manager.context = platform::automation::CStr(args[0]);
      return {};
    default:
      break;
  }
  Variant result = CallGuarded(manager, dispatchId, args, fault);
  WatchRelease(result, entry);
  return result;
}

namespace {

// When the dispatch number names no procedure, the message names the number instead.
[[noreturn]] void RaiseFailure(const Procedure* procedure, long dispatchId,
                               const std::exception& error) {
  const std::string name = procedure ? procedure->name : std::to_string(dispatchId);
  bridge::RaiseBridgeError(kServerFailure, name + " failed: " + error.what());
}

}  // namespace

// What goes wrong inside the ERP (the database busy, locked or read-only, a constraint, a fault of
// the server's own) is an exception on the ERP side: the caller gets a bridge error, never a
// failure of its own process. A database's error is one of the runtime's on this side of the
// bridge; from the ERP it still comes as a bridge error.
Variant Server::CallGuarded(Manager& manager, long dispatchId, std::span<Variant> args,
                            const std::optional<Fault>& fault) {
  // AutomationError is caught before std::exception, so errors already raised for the caller pass
  // through unchanged. Other exceptions, the logic_error of Call among them, become bridge errors.
  try {
    return Call(manager, dispatchId, args, fault);
  } catch (const platform::system::SqliteError& error) {
    RaiseFailure(procedures_.Find(manager.procedureClass, dispatchId), dispatchId, error);
  } catch (const platform::automation::AutomationError&) {
    throw;
  } catch (const std::exception& error) {
    RaiseFailure(procedures_.Find(manager.procedureClass, dispatchId), dispatchId, error);
  }
}

Variant Server::Call(Manager& manager, long dispatchId, std::span<Variant> args,
                     const std::optional<Fault>& fault) {
  const Procedure* procedure = procedures_.Find(manager.procedureClass, dispatchId);
  if (!procedure) platform::automation::Raise(platform::automation::err::kMemberNotSupported);
  if (procedure->needsContext) {
    const auto company = CurrentCompany(statements_);
    // A context set before the current company changed no longer matches and is refused.
    if (!company || manager.context.empty() || manager.context != company->contextString)
      bridge::RaiseBridgeError(bridge::kIllegalState,
                               "No valid context string was set for " + procedure->name);
  }
  Request request(*this, args, manager.id);
  Variant result = RunWhole(*procedure, request, fault && fault->refusal);
  if (fault) {
    // The fault's own member wins, otherwise the procedure's message member. The value is set
    // after the handler has run, so the refusal appears on an otherwise complete output.
    const std::string member = fault->member.empty() ? procedure->messageMember : fault->member;
    auto output = result.IsObject()
                      ? std::dynamic_pointer_cast<bridge::OutputObject>(result.AsObject())
                      : nullptr;
    if (member.empty() || !output)
      throw std::logic_error(procedure->name + " has no message output to refuse with");
    output->Set(member, fault->value);
  }
  return result;
}

Variant Server::RunWhole(const Procedure& procedure, Request& request, bool refused) {
  // The file list and the refusal flag are reset at both ends, so neither one carries over from an
  // earlier call.
  filesWritten_.clear();
  refusing_ = refused;
  try {
    platform::system::SqliteWriteTransaction write(*db_);
    Variant result = procedure.handler(request);
    // A refused call runs only for the shape of its outputs: its writes roll back with the
    // transaction left uncommitted.
    if (!refused) write.Commit();
    refusing_ = false;
    filesWritten_.clear();
    return result;
  } catch (...) {
    refusing_ = false;
    // Only the files this call wrote are removed, and only when a remover is set.
    for (const std::string& path : filesWritten_)
      if (fileRemover_) fileRemover_(path);
    filesWritten_.clear();
    throw;
  }
}

bool Server::WriteNewDesktopFile(const std::string& path, const std::string& contents) {
  // While a refused call runs, nothing is written and the write counts as made.
  if (refusing_) return true;
  if (!fileWriter_ || !fileWriter_(path, contents)) return false;
  // A path is recorded only after a successful write, so a failing call never removes a file it
  // did not create.
  filesWritten_.push_back(path);
  return true;
}

void Server::WatchRelease(Variant& result, const LogEntry& call) {
  if (!result.IsObject() || result.IsNothing()) return;
  auto output = std::dynamic_pointer_cast<bridge::OutputObject>(result.AsObject());
  if (!output) return;
  LogEntry released = call;
  released.step = Step::ReleaseOutput;
  released.arguments.clear();
  // The copied entry is logged as ReleaseOutput without arguments. The weak pointer keeps an
  // output that outlives the server from keeping the server alive or logging into a destroyed one.
  output->OnRelease([weak = weak_from_this(), released] {
    if (auto server = weak.lock()) server->log_.Add(released);
  });
}

}  // namespace erpsim
