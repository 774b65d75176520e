// The simulated ERP behind the bridge. It answers each (class, dispatch number) from its SQLite
// database through prepared statements only: every text a caller sends is data, never SQL.
//
// What it checks as the ERP would: a procedure object registered with a user session is used
// afterwards only through the reference `addmanager` handed back; a procedure (other than the
// reads of the context string) runs only on an object that was given the current company's
// context string. Flags come in as 1 (true) and 2 (false) and go out as 1 and 0.
//
// Every procedure call is one write transaction of the database (SqliteWriteTransaction): it takes
// the write lock before the procedure reads anything, so a call that finds another program writing
// waits its turn (up to the busy timeout) and every call sees and leaves the data whole. A call
// that fails changes nothing: its rows are rolled back, and a file it wrote on the desktop is
// removed again. A refusal through a message output is an answer, not a failure.
//
// A failure inside a procedure that no procedure reports itself (the database busy or read-only, a
// constraint, a fault of the server) reaches the caller as a bridge error.
//
// For tests it records every step in its call log and takes faults to show (Faults.h).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "erpsim/CallLog.h"
#include "erpsim/DemoCompany.h"
#include "erpsim/Faults.h"
#include "erpsim/Procedures.h"
#include "erpsim/RecordSelection.h"
#include "erpsim/StatementCache.h"
#include "platform/bridge/ErpServer.h"
#include "platform/system/Sqlite.h"

namespace erpsim {

class Server : public platform::bridge::ErpServer, public std::enable_shared_from_this<Server> {
 public:
  // A server on an opened database (see ErpDatabase.h).
  static std::shared_ptr<Server> Create(std::unique_ptr<platform::system::SqliteDatabase> db);
  // A server on the database at `path`, created with the demo company when missing.
  static std::shared_ptr<Server> Open(const std::string& path);

  platform::system::SqliteDatabase& database() { return *db_; }
  // The connection's statements, prepared once (StatementCache.h).
  StatementCache& statements() { return statements_; }
  CallLog& log() { return log_; }
  Faults& faults() { return faults_; }

  // The context string the context reads answer: the current company's, unless a test made it
  // empty.
  std::string ContextString();

  // How many records of a document request one batch carries (at least 1).
  std::int32_t RecordsPerBatch() const { return recordsPerBatch_; }
  void SetRecordsPerBatch(std::int32_t records) { recordsPerBatch_ = records < 1 ? 1 : records; }

  // Where the next batch of a request begins: the request's selection, made at its first batch,
  // and the place in it. The caller gets an opaque text for it, good for one fetch on the same
  // procedure object; a text the server did not hand out, or one used before, is not known. A
  // selection goes with the last batch, or with its procedure object's reset or release, so the
  // server holds no more than the selections of the requests that are still being read.
  struct Continuation {
    std::string requestKey;
    std::shared_ptr<const RecordSelection> selection;
    std::int32_t nextRecord = 0;
    long manager = 0;
  };
  std::string KeepContinuation(Continuation continuation);
  std::optional<Continuation> TakeContinuation(const std::string& text);
  std::size_t KeptContinuations() const { return continuations_.size(); }

  // How many times a request has been selected (tests count them: a request is selected once,
  // whatever its number of batches).
  std::int64_t RequestSelections() const { return requestSelections_; }
  void CountRequestSelection() { ++requestSelections_; }

  // The number of the ERP user the sessions run as (what a filter "is the current user" compares
  // with).
  const std::string& CurrentUser() const { return currentUser_; }
  void SetCurrentUser(std::string user) { currentUser_ = std::move(user); }

  // The desktop's files as the ERP side reaches them (publishing copies a template's file from its
  // registered folder): the contents of the file at a Windows path, nothing when it cannot be read.
  // Without a reader the ERP reaches no file.
  using FileReader = std::function<std::optional<std::string>(const std::string& path)>;
  void SetFileReader(FileReader reader) { fileReader_ = std::move(reader); }
  std::optional<std::string> ReadDesktopFile(const std::string& path) const {
    return fileReader_ ? fileReader_(path) : std::nullopt;
  }
  // Writing a new file at a Windows path (copying and unpublishing a template): false when it
  // cannot be written or a file of that name is there already, which is never replaced. Without a
  // writer the ERP writes no file. A file written by a call that then fails is removed through
  // the remover.
  using FileWriter = std::function<bool(const std::string& path, const std::string& contents)>;
  using FileRemover = std::function<void(const std::string& path)>;
  void SetFileWriter(FileWriter writer) { fileWriter_ = std::move(writer); }
  void SetFileRemover(FileRemover remover) { fileRemover_ = std::move(remover); }
  bool WriteNewDesktopFile(const std::string& path, const std::string& contents);

  // platform::bridge::ErpServer
  void SessionChainStep(std::string_view member) override;
  long CreateUserSession() override;
  long CreateManager(platform::bridge::ProcedureClass procedureClass) override;
  void ReleaseManager(long manager) override;
  platform::bridge::ManagerRef AddManager(long session, platform::bridge::ManagerRef ref) override;
  platform::automation::Variant Invoke(platform::bridge::ManagerRef ref, long dispatchId,
                                       std::span<platform::automation::Variant> args) override;

 private:
  struct Manager {
    platform::bridge::ProcedureClass procedureClass;
    long id = 0;
    int reference = 1;
    std::string context;
    long session = 0;
  };
  explicit Server(std::unique_ptr<platform::system::SqliteDatabase> db);

  Manager& Live(platform::bridge::ManagerRef ref);
  LogEntry Entry(Step step, platform::bridge::ManagerRef ref, const Manager& manager) const;
  platform::automation::Variant CallGuarded(Manager& manager, long dispatchId,
                                            std::span<platform::automation::Variant> args,
                                            const std::optional<Fault>& fault);
  platform::automation::Variant Call(Manager& manager, long dispatchId,
                                     std::span<platform::automation::Variant> args,
                                     const std::optional<Fault>& fault);
  // The procedure's handler in one transaction, its files removed when it fails. A refused call
  // runs for the shape of its outputs; everything it wrote is rolled back and no file is written.
  platform::automation::Variant RunWhole(const Procedure& procedure, Request& request,
                                         bool refused);
  void WatchRelease(platform::automation::Variant& result, const LogEntry& call);
  void DropContinuations(long manager);

  std::unique_ptr<platform::system::SqliteDatabase> db_;
  StatementCache statements_;  // after the connection: finalized before it closes
  ProcedureTable procedures_;
  CallLog log_;
  Faults faults_;
  std::map<long, Manager> managers_;
  std::set<long> sessions_;
  std::int32_t recordsPerBatch_ = 100;
  std::map<std::string, Continuation> continuations_;
  std::int64_t requestSelections_ = 0;
  std::string currentUser_ = std::string(kDemoCurrentUser);
  long lastContinuation_ = 0;
  long lastManager_ = 0;
  long lastSession_ = 0;
  FileReader fileReader_;
  FileWriter fileWriter_;
  FileRemover fileRemover_;
  std::vector<std::string> filesWritten_;  // by the call that runs
  bool refusing_ = false;
};

}  // namespace erpsim
