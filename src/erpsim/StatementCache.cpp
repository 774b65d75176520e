/*
 * Looks the text up without copying it, prepares and stores the statement only on its first use,
 * then hands out a use of it.
 */
#include "erpsim/StatementCache.h"

namespace erpsim {

platform::system::KeptStatementUse StatementCache::Use(std::string_view sql) {
  auto found = statements_.find(sql);
  if (found == statements_.end())
    found = statements_.emplace(std::string(sql), db_.Prepare(sql)).first;
  return platform::system::KeptStatementUse(found->second);
}

}  // namespace erpsim
