/*
 * Reads the current company through the kept statement; when several rows are current the lowest
 * number wins, and none gives nothing.
 */
#include "erpsim/Company.h"

namespace erpsim {

std::optional<Company> CurrentCompany(StatementCache& statements) {
  auto query = statements.Use(
      "SELECT number, description, context_string FROM companies WHERE is_current = 1 "
      "ORDER BY number LIMIT 1");
  if (!query->Step()) return std::nullopt;
  return Company{query->Text(0), query->Text(1), query->Text(2)};
}

}  // namespace erpsim
