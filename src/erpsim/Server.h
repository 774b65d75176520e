// The simulated ERP behind the bridge. It answers each (class, dispatch number) from its SQLite
// database through prepared statements only: every text a caller sends is data, never SQL.
//
// What it checks as the ERP would: a procedure object registered with a user session is used
// afterwards only through the reference `addmanager` handed back; a procedure (other than the
// reads of the context string) runs only on an object that was given the current company's
// context string. Flags come in as 1 (true) and 2 (false) and go out as 1 and 0.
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

#include "erpsim/CallLog.h"
#include "erpsim/Faults.h"
#include "erpsim/Procedures.h"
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
  CallLog& log() { return log_; }
  Faults& faults() { return faults_; }

  // The context string the context reads answer: the current company's, unless a test made it
  // empty.
  std::string ContextString();

  // How many records of a document request one batch carries (at least 1).
  std::int32_t RecordsPerBatch() const { return recordsPerBatch_; }
  void SetRecordsPerBatch(std::int32_t records) { recordsPerBatch_ = records < 1 ? 1 : records; }

  // Where the next batch of a request begins. The caller gets an opaque text for it, good for one
  // fetch; a text the server did not hand out, or one used before, is not known.
  struct Continuation {
    std::string requestKey;
    std::int32_t nextRecord = 0;
  };
  std::string KeepContinuation(Continuation continuation);
  std::optional<Continuation> TakeContinuation(const std::string& text);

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
  // writer the ERP writes no file.
  using FileWriter = std::function<bool(const std::string& path, const std::string& contents)>;
  void SetFileWriter(FileWriter writer) { fileWriter_ = std::move(writer); }
  // While a refused call runs, nothing is written and the write counts as made.
  bool WriteNewDesktopFile(const std::string& path, const std::string& contents) const {
    if (refusing_) return true;
    return fileWriter_ && fileWriter_(path, contents);
  }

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
  // A refused call: the procedure runs for the shape of its outputs, then everything it wrote is
  // rolled back.
  platform::automation::Variant RunRefused(const Procedure& procedure, Request& request);
  void WatchRelease(platform::automation::Variant& result, const LogEntry& call);

  std::unique_ptr<platform::system::SqliteDatabase> db_;
  ProcedureTable procedures_;
  CallLog log_;
  Faults faults_;
  std::map<long, Manager> managers_;
  std::set<long> sessions_;
  std::int32_t recordsPerBatch_ = 100;
  std::map<std::string, Continuation> continuations_;
  long lastContinuation_ = 0;
  long lastManager_ = 0;
  long lastSession_ = 0;
  FileReader fileReader_;
  FileWriter fileWriter_;
  bool refusing_ = false;
};

}  // namespace erpsim
