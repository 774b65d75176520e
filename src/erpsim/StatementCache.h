// The statements of one connection to the ERP's database, each prepared at its first use and kept
// for the connection's life. What runs for every bridge call (the current company), every text or
// every value a save sends (an enumeration's constants) then costs a bound parameter and a step,
// not a parse and a plan.
//
// The texts are the code's own constant statements: whatever a caller sends is bound to them as
// a parameter, never made part of one. A statement is reset when its use ends, so that no read
// stays open between uses; a use does not use the same statement again before it ends.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/system/Sqlite.h"

namespace erpsim {

class StatementCache {
 public:
  explicit StatementCache(platform::system::SqliteDatabase& db) : db_(db) {}
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  platform::system::SqliteDatabase& db() const { return db_; }

  // The statement of this text, prepared at its first use, unbound and at its start.
  platform::system::KeptStatementUse Use(std::string_view sql);

  std::size_t size() const { return statements_.size(); }

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>()(text);
    }
  };

  platform::system::SqliteDatabase& db_;
  std::unordered_map<std::string, platform::system::SqliteStatement, TextHash, std::equal_to<>>
      statements_;
};

}  // namespace erpsim
