// State that layers above keep for the user beside the registry and the settings store, in the
// machine's database (machine.db): documents by name, such as the user's command bars. A document
// is written whole by one statement, so a crash leaves the old one or the new one, never half.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::system {

class SqliteDatabase;
class SqliteStatement;

class StateStore {
 public:
  explicit StateStore(SqliteDatabase& db);
  ~StateStore();
  StateStore(const StateStore&) = delete;
  StateStore& operator=(const StateStore&) = delete;

  // The document of that name; nullopt when none was written.
  std::optional<std::string> Read(std::string_view name) const;
  // Writes the document, replacing the one of that name.
  void Write(std::string_view name, std::string_view contents);

 private:
  struct Statements;

  std::unique_ptr<Statements> statements_;
};

}  // namespace platform::system
