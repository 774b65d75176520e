// A thin owner of a SQLite connection and its prepared statements. Every value is bound as a
// parameter: no text from outside ever becomes part of an SQL statement.
//
// Several programs use one database file at once (every program of a desktop opens machine.db,
// every deliverable erp.db). A database file is kept in write-ahead-log mode: readers never wait
// for the writer nor the writer for readers, and only writers take turns. Each write goes through
// a SqliteWriteTransaction, which takes the write lock before it reads anything: a writer that
// finds another at work waits for it (up to the busy timeout) instead of being refused.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::system {

class SqliteStatement;

class SqliteDatabase {
 public:
  // Opens (creating) a database file; ":memory:" gives a private in-memory database.
  explicit SqliteDatabase(const std::string& path);

  // How long a statement waits for another connection's lock before it fails as busy (thirty
  // seconds unless set).
  void SetBusyTimeout(std::chrono::milliseconds timeout);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Runs statements without parameters (schema set-up).
  void Execute(std::string_view sql);
  SqliteStatement Prepare(std::string_view sql);
  std::int64_t LastInsertRowId() const;
  int Changes() const;

  sqlite3* handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&&) = delete;
  SqliteStatement(const SqliteStatement&) = delete;

  // Parameters count from 1.
  SqliteStatement& Bind(int index, std::int64_t value);
  SqliteStatement& Bind(int index, double value);
  SqliteStatement& Bind(int index, std::string_view text);
  SqliteStatement& BindBlob(int index, const std::vector<std::uint8_t>& blob);
  SqliteStatement& BindNull(int index);

  // Steps once; true while a row is available.
  bool Step();
  // Steps to the end (statements without rows).
  void Run();
  void Reset();

  std::int64_t Int(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;
  std::vector<std::uint8_t> Blob(int column) const;
  bool IsNull(int column) const;
  int ColumnCount() const;

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// One write, all or nothing: what is written between the start and Commit is kept together, or
// rolled back together when Commit is not reached (an error unwinds past it). The write lock is
// taken at the start (BEGIN IMMEDIATE), waiting out the busy timeout while another connection
// writes. Inside another transaction of the same connection it is a savepoint of that one, so
// that a write made of smaller writes stays one.
class SqliteWriteTransaction {
 public:
  explicit SqliteWriteTransaction(SqliteDatabase& db);
  ~SqliteWriteTransaction();
  SqliteWriteTransaction(const SqliteWriteTransaction&) = delete;
  SqliteWriteTransaction& operator=(const SqliteWriteTransaction&) = delete;

  // Raises SqliteError (SqliteError.h) when the write cannot be kept; it is then rolled back.
  void Commit();

 private:
  SqliteDatabase& db_;
  bool nested_;
  bool open_ = true;
};

// One use of a statement that is prepared once and kept: the statement is reset when the use ends,
// so that no read stays open between uses and the next use starts unbound.
class KeptStatementUse {
 public:
  explicit KeptStatementUse(SqliteStatement& statement) : statement_(statement) {}
  ~KeptStatementUse() { statement_.Reset(); }
  KeptStatementUse(const KeptStatementUse&) = delete;
  KeptStatementUse& operator=(const KeptStatementUse&) = delete;

  SqliteStatement* operator->() const { return &statement_; }
  SqliteStatement& operator*() const { return statement_; }

 private:
  SqliteStatement& statement_;
};

}  // namespace platform::system
