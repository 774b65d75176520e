/*
 * Keeps keys and values in two SQLite tables of the machine's store: keys by hive and path
 * (compared case-insensitively through COLLATE NOCASE), values pointing at their key's row id. The
 * Statements are prepared once in the constructor, after WithTables has made sure the tables
 * exist, and each method uses them through KeptStatementUse. Writes run inside a
 * SqliteWriteTransaction and tell the listeners only after Commit, so a listener never sees a
 * change that was rolled back. Paths pass through NormalizePath before any lookup, so callers may
 * give stray backslashes.
 */
#include "platform/system/Registry.h"

#include "platform/system/Sqlite.h"

namespace platform::system {

RegistryValue RegistryValue::String(std::string_view text) {
  // Stored without a terminating zero; AsString trims at the first zero only when one is present.
  return RegistryValue{RegType::Sz, std::vector<std::uint8_t>(text.begin(), text.end())};
}

RegistryValue RegistryValue::Dword(std::uint32_t value) {
  // Little-endian, as AsDword reads it back: 0x12345678 is stored as 78 56 34 12.
  return RegistryValue{
      RegType::Dword,
      {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
       static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)}};
}

RegistryValue RegistryValue::Binary(std::vector<std::uint8_t> bytes) {
  return RegistryValue{RegType::Binary, std::move(bytes)};
}

std::string RegistryValue::AsString() const {
  std::string text(data.begin(), data.end());
  // Only text types stop at the first zero ("ab\0\0" gives "ab"); binary data keeps every byte.
  if (type == RegType::Sz || type == RegType::ExpandSz) {
    const auto zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero);
  }
  return text;
}

std::uint32_t RegistryValue::AsDword() const {
  // Bytes past the fourth are ignored.
  if (data.size() < 4) return 0;
  return static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
         static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
}

namespace {

SqliteDatabase& WithTables(SqliteDatabase& db) {
  // IF NOT EXISTS keeps an existing store's data. UNIQUE with NOCASE makes "Software" and
  // "SOFTWARE" one key, which the INSERT OR IGNORE of CreateKey relies on.
  db.Execute(
      "CREATE TABLE IF NOT EXISTS registry_keys ("
      "  id INTEGER PRIMARY KEY, hive INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE,"
      "  UNIQUE (hive, path));"
      "CREATE TABLE IF NOT EXISTS registry_values ("
      "  id INTEGER PRIMARY KEY, key_id INTEGER NOT NULL REFERENCES registry_keys(id),"
      "  name TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT NULL, data BLOB,"
      "  UNIQUE (key_id, name));");
  return db;
}

}  // namespace

struct Registry::Statements {
  // A tree match is the path itself or one starting with it plus "\": for "A\B" it is "A\B" and
  // "a\b\C", but not "A\BC". On a conflict, the upsert updates the row in place, so its id and its
  // place in ORDER BY v.id keep the order of the first write.
  explicit Statements(SqliteDatabase& db)
      : keyId(db.Prepare("SELECT id FROM registry_keys WHERE hive = ? AND path = ?")),
        insertKey(db.Prepare("INSERT OR IGNORE INTO registry_keys (hive, path) VALUES (?, ?)")),
        deleteTreeValues(db.Prepare(
            "DELETE FROM registry_values WHERE key_id IN (SELECT id FROM registry_keys "
            "WHERE hive = ?1 AND (path = ?2 OR substr(path, 1, length(?2) + 1) COLLATE NOCASE = ?2 "
            "|| '\\'))")),
        deleteTreeKeys(
            db.Prepare("DELETE FROM registry_keys WHERE hive = ?1 AND "
                       "(path = ?2 OR substr(path, 1, length(?2) + 1) COLLATE NOCASE = ?2 || "
                       "'\\')")),
        queryValue(db.Prepare(
            "SELECT v.type, v.data FROM registry_values v JOIN registry_keys k ON k.id = v.key_id "
            "WHERE k.hive = ? AND k.path = ? AND v.name = ?")),
        upsertValue(db.Prepare(
            "INSERT INTO registry_values (key_id, name, type, data) VALUES (?1, ?2, ?3, ?4) "
            "ON CONFLICT (key_id, name) DO UPDATE SET type = ?3, data = ?4")),
        deleteValue(db.Prepare("DELETE FROM registry_values WHERE key_id = ? AND name = ?")),
        keysOfHive(db.Prepare("SELECT path FROM registry_keys WHERE hive = ? ORDER BY id")),
        values(
            db.Prepare("SELECT v.name, v.type, v.data FROM registry_values v JOIN registry_keys k "
                       "ON k.id = v.key_id WHERE k.hive = ? AND k.path = ? ORDER BY v.id")) {}

  SqliteStatement keyId, insertKey, deleteTreeValues, deleteTreeKeys, queryValue, upsertValue,
      deleteValue, keysOfHive, values;
};

Registry::Registry(SqliteDatabase& db)
    : db_(WithTables(db)), statements_(std::make_unique<Statements>(db_)) {}

Registry::~Registry() = default;

// Listeners run in registration order.
void Registry::Changed(Hive hive, std::string_view path) const {
  for (const ChangeListener& listener : listeners_) listener(hive, path);
}

// "\\A\\\\B\\" becomes "A\B". A path of backslashes only becomes "", the hive's root.
std::string Registry::NormalizePath(std::string_view path) {
  std::string out;
  for (char c : path) {
    if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
    out += c;
  }
  if (!out.empty() && out.back() == '\\') out.pop_back();
  return out;
}

// Expects a normalised path.
std::optional<std::int64_t> Registry::KeyId(Hive hive, const std::string& path) const {
  KeptStatementUse q(statements_->keyId);
  q->Bind(1, static_cast<std::int64_t>(hive)).Bind(2, path);
  if (q->Step()) return q->Int(0);
  return std::nullopt;
}

bool Registry::KeyExists(Hive hive, std::string_view path) const {
  const std::string normal = NormalizePath(path);
  // The root of a hive has no row, yet always exists.
  return normal.empty() || KeyId(hive, normal).has_value();
}

void Registry::CreateKey(Hive hive, std::string_view path) {
  const std::string normal = NormalizePath(path);
  SqliteWriteTransaction write(db_);
  // Inserts every prefix ending at a backslash, then the whole path: "A\B\C" inserts "A", "A\B"
  // and "A\B\C", and keys that already exist are ignored.
  for (std::size_t pos = 0; pos <= normal.size(); ++pos) {
    if (pos == normal.size() || normal[pos] == '\\') {
      KeptStatementUse insert(statements_->insertKey);
      insert->Bind(1, static_cast<std::int64_t>(hive)).Bind(2, normal.substr(0, pos)).Run();
    }
  }
  write.Commit();
}

bool Registry::DeleteKey(Hive hive, std::string_view path) {
  const std::string normal = NormalizePath(path);
  // The root cannot be deleted.
  if (normal.empty()) return false;
  SqliteWriteTransaction write(db_);
  if (!KeyId(hive, normal)) return false;
  // Values go first: their subquery finds the tree's key ids in registry_keys, which would be
  // empty once the keys were deleted.
  for (SqliteStatement* statement :
       {&statements_->deleteTreeValues, &statements_->deleteTreeKeys}) {
    KeptStatementUse use(*statement);
    use->Bind(1, static_cast<std::int64_t>(hive)).Bind(2, normal).Run();
  }
  write.Commit();
  // Listeners hear once, with the deleted key's path, not once for each subkey.
  Changed(hive, normal);
  return true;
}

std::optional<RegistryValue> Registry::QueryValue(Hive hive, std::string_view path,
                                                  std::string_view name) const {
  KeptStatementUse q(statements_->queryValue);
  // No separate key lookup: a missing key and a missing value both give no row.
  q->Bind(1, static_cast<std::int64_t>(hive)).Bind(2, NormalizePath(path)).Bind(3, name);
  if (!q->Step()) return std::nullopt;
  return RegistryValue{static_cast<RegType>(q->Int(0)), q->Blob(1)};
}

bool Registry::SetValue(Hive hive, std::string_view path, std::string_view name,
                        const RegistryValue& value) {
  const std::string normal = NormalizePath(path);
  // Values are never set on the hive's root.
  if (normal.empty()) return false;
  SqliteWriteTransaction write(db_);
  const auto key = KeyId(hive, normal);
  if (!key) return false;
  {
    KeptStatementUse upsert(statements_->upsertValue);
    upsert->Bind(1, *key).Bind(2, name).Bind(3, static_cast<std::int64_t>(value.type));
    upsert->BindBlob(4, value.data).Run();
  }
  write.Commit();
  Changed(hive, normal);
  return true;
}

bool Registry::DeleteValue(Hive hive, std::string_view path, std::string_view name) {
  const std::string normal = NormalizePath(path);
  SqliteWriteTransaction write(db_);
  const auto key = KeyId(hive, normal);
  if (!key) return false;
  {
    KeptStatementUse del(statements_->deleteValue);
    del->Bind(1, *key).Bind(2, name).Run();
  }
  // Changes counts the rows of the delete just run. When no value had that name, it returns false
  // with no Commit and no listener told.
  if (db_.Changes() == 0) return false;
  write.Commit();
  Changed(hive, normal);
  return true;
}

std::vector<std::string> Registry::SubKeys(Hive hive, std::string_view path) const {
  const std::string normal = NormalizePath(path);
  KeptStatementUse q(statements_->keysOfHive);
  q->Bind(1, static_cast<std::int64_t>(hive));
  std::vector<std::string> names;
  // The empty prefix of the root lists the top-level keys.
  const std::string prefix = normal.empty() ? "" : normal + "\\";
  while (q->Step()) {
    const std::string p = q->Text(0);
    // Skips the root row and any path no longer than the prefix, including the key itself.
    if (p.size() <= prefix.size() || p.empty()) continue;
    bool match = true;
    // A byte-wise case-insensitive comparison, matching how the keys compare under NOCASE.
    for (std::size_t i = 0; i < prefix.size() && match; ++i)
      match = std::tolower(static_cast<unsigned char>(p[i])) ==
              std::tolower(static_cast<unsigned char>(prefix[i]));
    const std::string rest = p.substr(prefix.size());
    // Only a remainder without "\" is a direct child. Under "A", the rows "A\B" and "A\B\C" give
    // just "B". Every key of the hive is scanned.
    if (match && rest.find('\\') == std::string::npos) names.push_back(rest);
  }
  return names;
}

std::vector<std::pair<std::string, RegistryValue>> Registry::Values(Hive hive,
                                                                    std::string_view path) const {
  KeptStatementUse q(statements_->values);
  // A missing key gives an empty list.
  q->Bind(1, static_cast<std::int64_t>(hive)).Bind(2, NormalizePath(path));
  std::vector<std::pair<std::string, RegistryValue>> values;
  while (q->Step())
    values.emplace_back(q->Text(0), RegistryValue{static_cast<RegType>(q->Int(1)), q->Blob(2)});
  return values;
}

}  // namespace platform::system
