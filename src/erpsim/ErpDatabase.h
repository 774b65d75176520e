// Where the simulated ERP keeps its data, and opening it: a database that does not hold the ERP's
// schema yet (a new file, an in-memory database) is given the schema and the demo company.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/system/Sqlite.h"

namespace erpsim {

inline constexpr const char* kInMemory = ":memory:";

// The database file of the ERP a machine reaches: the file KELVANE_ERP_DB names, else "erp.db" in
// the machine's home.
std::string DatabasePathFor(const std::filesystem::path& home);

// Opens (creating when missing) the database at `path` (a file, or kInMemory).
std::unique_ptr<platform::system::SqliteDatabase> OpenErpDatabase(const std::string& path);

}  // namespace erpsim
