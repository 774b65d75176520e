// The company the ERP works in: the current row of the companies table.
#pragma once

#include <optional>
#include <string>

#include "platform/system/Sqlite.h"

namespace erpsim {

struct Company {
  std::string number;
  std::string description;
  std::string contextString;
};

std::optional<Company> CurrentCompany(platform::system::SqliteDatabase& db);

}  // namespace erpsim
