/*
 * Keeps named documents as blobs in one table of the given database. Its two statements are
 * prepared once per store and reused through KeptStatementUse. The table is created before the
 * statements are prepared, because preparing against a missing table would fail.
 */
#include "platform/system/StateStore.h"

#include "platform/system/Sqlite.h"

namespace platform::system {
namespace {

SqliteDatabase& WithTable(SqliteDatabase& db) {
  db.Execute(
      "CREATE TABLE IF NOT EXISTS state_documents ("
      "  name TEXT PRIMARY KEY COLLATE NOCASE, contents BLOB NOT NULL);");
  return db;
}

}  // namespace

struct StateStore::Statements {
  explicit Statements(SqliteDatabase& db)
      : read(db.Prepare("SELECT contents FROM state_documents WHERE name = ?")),
        write(db.Prepare("INSERT INTO state_documents (name, contents) VALUES (?1, ?2) "
                         "ON CONFLICT (name) DO UPDATE SET contents = ?2")) {}

  SqliteStatement read, write;
};

StateStore::StateStore(SqliteDatabase& db)
    : statements_(std::make_unique<Statements>(WithTable(db))) {}

StateStore::~StateStore() = default;

std::optional<std::string> StateStore::Read(std::string_view name) const {
  KeptStatementUse read(statements_->read);
  read->Bind(1, name);
  // No row means no document of that name.
  if (!read->Step()) return std::nullopt;
  const std::vector<std::uint8_t> contents = read->Blob(0);
  return std::string(contents.begin(), contents.end());
}

void StateStore::Write(std::string_view name, std::string_view contents) {
  KeptStatementUse write(statements_->write);
  write->Bind(1, name).BindBlob(2, std::vector<std::uint8_t>(contents.begin(), contents.end()));
  write->Run();
}

}  // namespace platform::system
