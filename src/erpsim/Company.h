// The company the ERP works in: the current row of the companies table.
#pragma once

#include <optional>
#include <string>

#include "erpsim/StatementCache.h"

namespace erpsim {

struct Company {
  std::string number;
  std::string description;
  std::string contextString;
};

// Asked at every bridge call that needs the context string: its statement is kept.
std::optional<Company> CurrentCompany(StatementCache& statements);

}  // namespace erpsim
