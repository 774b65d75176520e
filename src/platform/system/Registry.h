// The Windows registry of one machine: keys under hives, typed values, persisted in the machine's
// store. Key paths use "\" and compare without regard to letter case; a key's values are listed in
// the order they were first written. Opening never creates: a caller that must create a key says
// so. The statements are prepared once and kept for the registry's life: readers such as the
// regional settings may ask many times a second.
//
// As Windows broadcasts a settings change, every write (a value set or deleted, a key deleted) is
// told to the listeners with the key's path, so that what a reader keeps can be read again.
//
// Every write is one write transaction of the store (SqliteWriteTransaction): whole or not at
// all, and waiting its turn while another program writes. A caller that makes one change of
// several writes (a setting saved into a key that may not exist yet) opens its own transaction on
// database() around them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::system {

class SqliteDatabase;

enum class Hive : int { ClassesRoot = 0, CurrentUser = 1, LocalMachine = 2 };

// Value types with their Windows numbers.
enum class RegType : std::uint32_t { None = 0, Sz = 1, ExpandSz = 2, Binary = 3, Dword = 4 };

struct RegistryValue {
  RegType type = RegType::None;
  std::vector<std::uint8_t> data;

  static RegistryValue String(std::string_view text);
  static RegistryValue Dword(std::uint32_t value);
  static RegistryValue Binary(std::vector<std::uint8_t> bytes);
  // The text of a REG_SZ (up to a terminating zero, if any); the bytes for other types.
  std::string AsString() const;
  // A REG_DWORD's number (little-endian); 0 when the data is short.
  std::uint32_t AsDword() const;
  bool operator==(const RegistryValue&) const = default;
};

class Registry {
 public:
  // Told the hive and the normalised path of the key whose values changed (or that was deleted
  // with its subkeys).
  using ChangeListener = std::function<void(Hive hive, std::string_view path)>;

  explicit Registry(SqliteDatabase& db);
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // The store the registry keeps its keys in.
  SqliteDatabase& database() const { return db_; }

  // Listeners live as long as the registry: its owner's members register them.
  void OnChange(ChangeListener listener) { listeners_.push_back(std::move(listener)); }

  bool KeyExists(Hive hive, std::string_view path) const;
  // Creates the key and any missing parents.
  void CreateKey(Hive hive, std::string_view path);
  // Deletes the key, its values and its subkeys; false when it did not exist.
  bool DeleteKey(Hive hive, std::string_view path);

  // The value ("" is the key's default value); nullopt when the key or the value is missing.
  std::optional<RegistryValue> QueryValue(Hive hive, std::string_view path,
                                          std::string_view name) const;
  // Sets a value of an existing key; false (and nothing written) when the key does not exist.
  bool SetValue(Hive hive, std::string_view path, std::string_view name,
                const RegistryValue& value);
  bool DeleteValue(Hive hive, std::string_view path, std::string_view name);

  // Direct subkey names, in the order they were created.
  std::vector<std::string> SubKeys(Hive hive, std::string_view path) const;
  // Values, in the order they were first written.
  std::vector<std::pair<std::string, RegistryValue>> Values(Hive hive, std::string_view path) const;

  // "Software\\A\\\\B\\" -> "Software\A\B".
  static std::string NormalizePath(std::string_view path);

 private:
  struct Statements;

  std::optional<std::int64_t> KeyId(Hive hive, const std::string& path) const;
  void Changed(Hive hive, std::string_view path) const;

  SqliteDatabase& db_;
  std::unique_ptr<Statements> statements_;
  std::vector<ChangeListener> listeners_;
};

}  // namespace platform::system
