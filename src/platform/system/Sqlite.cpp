#include "platform/system/Sqlite.h"

#include "platform/system/SqliteError.h"

namespace platform::system {
namespace {

// The database's file in every message: a machine has more than one (machine.db, erp.db), and the
// user must know which one is damaged or locked.
std::string FileOf(sqlite3* db) {
  const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
  return file && *file ? file : "(in memory)";
}

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
  const int code = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
  throw SqliteError(code, std::string(what) + " in " + FileOf(db) + ": " +
                              (db ? sqlite3_errmsg(db) : "no database"));
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::string& path) {
  if (const int opened = sqlite3_open_v2(
          path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
          nullptr);
      opened != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw SqliteError(opened, "cannot open database " + path + ": " + message);
  }
  // A writer waits for the others as long as a user would wait for a busy desktop: fifty programs
  // at once on a loaded machine took turns for more than five seconds.
  sqlite3_busy_timeout(db_, 30000);
  sqlite3_extended_result_codes(db_, 1);
  // Write-ahead logging for a file (the mode stays with the file); synchronous NORMAL then syncs
  // at checkpoints, not at every commit: a commit survives a crash of the program, and a power
  // failure can lose the last commits but never leaves the file damaged. A file whose mode cannot
  // be changed now (another program is setting it up) keeps working in its rollback journal.
  if (path != ":memory:") {
    sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  }
}

void SqliteDatabase::SetBusyTimeout(std::chrono::milliseconds timeout) {
  sqlite3_busy_timeout(db_, static_cast<int>(timeout.count()));
}

SqliteDatabase::~SqliteDatabase() {
  sqlite3_close(db_);
}

void SqliteDatabase::Execute(std::string_view sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : "error";
    sqlite3_free(message);
    throw SqliteError(sqlite3_extended_errcode(db_), "sqlite in " + FileOf(db_) + ": " + text);
  }
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) {
  return SqliteStatement(db_, sql);
}

std::int64_t SqliteDatabase::LastInsertRowId() const {
  return sqlite3_last_insert_rowid(db_);
}

int SqliteDatabase::Changes() const {
  return sqlite3_changes(db_);
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
      SQLITE_OK)
    Fail(db, "prepare");
}

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(stmt_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_) {
  other.stmt_ = nullptr;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) Fail(db_, "bind");
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
  if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) Fail(db_, "bind");
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
  if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK)
    Fail(db_, "bind");
  return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, const std::vector<std::uint8_t>& blob) {
  if (sqlite3_bind_blob(stmt_, index, blob.data(), static_cast<int>(blob.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK)
    Fail(db_, "bind");
  return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
  if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) Fail(db_, "bind");
  return *this;
}

bool SqliteStatement::Step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Fail(db_, "step");
}

void SqliteStatement::Run() {
  while (Step()) {
  }
}

void SqliteStatement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

std::int64_t SqliteStatement::Int(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

double SqliteStatement::Real(int column) const {
  return sqlite3_column_double(stmt_, column);
}

std::string SqliteStatement::Text(int column) const {
  const auto* text = sqlite3_column_text(stmt_, column);
  return text ? std::string(reinterpret_cast<const char*>(text),
                            static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
              : std::string();
}

std::vector<std::uint8_t> SqliteStatement::Blob(int column) const {
  const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
  const int size = sqlite3_column_bytes(stmt_, column);
  return data ? std::vector<std::uint8_t>(data, data + size) : std::vector<std::uint8_t>();
}

bool SqliteStatement::IsNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

int SqliteStatement::ColumnCount() const {
  return sqlite3_column_count(stmt_);
}

namespace {

// A connection opened read-only, or told to change nothing (query_only), cannot take the write
// lock at all; its transaction still reads as one, and a write inside it fails by itself.
bool RefusesWrites(SqliteDatabase& db) {
  if (sqlite3_db_readonly(db.handle(), "main") == 1) return true;
  SqliteStatement queryOnly = db.Prepare("PRAGMA query_only");
  return queryOnly.Step() && queryOnly.Int(0) != 0;
}

}  // namespace

SqliteWriteTransaction::SqliteWriteTransaction(SqliteDatabase& db)
    : db_(db), nested_(sqlite3_get_autocommit(db.handle()) == 0) {
  if (nested_)
    db_.Execute("SAVEPOINT write");
  else
    db_.Execute(RefusesWrites(db_) ? "BEGIN" : "BEGIN IMMEDIATE");
}

SqliteWriteTransaction::~SqliteWriteTransaction() {
  if (!open_) return;
  try {
    if (nested_) {
      db_.Execute("ROLLBACK TO write");
      db_.Execute("RELEASE write");
    } else if (sqlite3_get_autocommit(db_.handle()) == 0) {
      db_.Execute("ROLLBACK");
    }
  } catch (...) {
    // A rollback that fails leaves nothing half written: SQLite rolls the transaction back itself.
  }
}

void SqliteWriteTransaction::Commit() {
  db_.Execute(nested_ ? "RELEASE write" : "COMMIT");
  open_ = false;
}

}  // namespace platform::system
