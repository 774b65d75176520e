#include "erpsim/ErpDatabase.h"

#include <cstdlib>

#include "erpsim/DemoCompany.h"
#include "erpsim/Schema.h"

namespace erpsim {

std::string DatabasePathFor(const std::filesystem::path& home) {
  if (const char* named = std::getenv("KELVANE_ERP_DB"); named && *named) return named;
  return (home / "erp.db").string();
}

std::unique_ptr<platform::system::SqliteDatabase> OpenErpDatabase(const std::string& path) {
  auto db = std::make_unique<platform::system::SqliteDatabase>(path);
  db->Execute("PRAGMA foreign_keys = ON");
  // A request reads a large part of the records and the values' index, and reads the records its
  // references reach again and again: the file is mapped rather than copied page by page, and the
  // connection keeps up to 64 MB of pages (SQLite's default keeps 2 MB, a small part of a company's
  // database). Both take memory only as pages are read.
  db->Execute("PRAGMA mmap_size = 1073741824");
  db->Execute("PRAGMA cache_size = -65536");
  if (HasSchema(*db)) {
    UpgradeSchema(*db);
    return db;
  }
  // The write lock first: a second program opening the same new file waits and then finds the
  // schema.
  platform::system::SqliteWriteTransaction write(*db);
  if (!HasSchema(*db)) {
    CreateSchema(*db);
    AddDemoCompany(*db);
  }
  write.Commit();
  return db;
}

}  // namespace erpsim
