/*
 * Checks the simulated ERP's database. The demo company's dictionary and records must be
 * consistent, and the file is found in the machine's home or where KELVANE_ERP_DB points. A second
 * machine on the same home opens the existing file instead of creating it. A file of an earlier
 * schema is upgraded with its data kept. Most checks are an SQL query for offending rows that must
 * come back empty.
 */
#include "erpsim/DemoCompany.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "erpsim/ErpDatabase.h"
#include "erpsim/Install.h"
#include "erpsim/Schema.h"
#include "tests/support/TestMachine.h"

namespace erpsim {
namespace {

using platform::system::SqliteDatabase;

// Steps the query to its end and collects the first column of each row as text, so counts and
// permissions compare as strings such as "0".
std::vector<std::string> Column(SqliteDatabase& db, const char* sql) {
  std::vector<std::string> values;
  auto query = db.Prepare(sql);
  while (query.Step()) values.push_back(query.Text(0));
  return values;
}

TEST(DemoCompany, DictionaryHoldsWhatTheDesignerNeeds) {
  // Each test opens its own in-memory database, which already holds the demo company.
  auto db = OpenErpDatabase(kInMemory);
  // Tables: 8-character codes of package + module + table, over several packages.
  const auto tables = Column(*db, "SELECT code FROM dictionary_tables ORDER BY code");
  EXPECT_GE(tables.size(), 6u);
  // Only the length is checked, not the split into package, module and table.
  for (const auto& code : tables) EXPECT_EQ(code.size(), 8u) << code;
  EXPECT_GE(Column(*db, "SELECT DISTINCT package FROM dictionary_tables").size(), 2u);
  // Every domain type is used by a field; every table has a key; fields begin with their table.
  EXPECT_EQ(Column(*db,
                   "SELECT DISTINCT d.type FROM fields f JOIN domains d ON d.name = f.domain "
                   "ORDER BY d.type"),
            (std::vector<std::string>{"date", "double", "enum", "long", "string", "text", "time"}));
  // A table with no field whose key_position is above 0 would come back as a row.
  EXPECT_TRUE(Column(*db,
                     "SELECT code FROM dictionary_tables t WHERE NOT EXISTS (SELECT 1 FROM "
                     "fields f WHERE f.table_code = t.code AND f.key_position > 0)")
                  .empty());
  // substr is 1-based, so the first eight characters of each field name are compared with its
  // table's code; a field such as SACUSCUSGROUP passes for table SACUSCUS.
  EXPECT_TRUE(
      Column(*db, "SELECT name FROM fields WHERE substr(name, 1, 8) <> table_code").empty());
  // Enumerations have their constants.
  EXPECT_TRUE(Column(*db,
                     "SELECT name FROM domains d WHERE type = 'enum' AND NOT EXISTS "
                     "(SELECT 1 FROM domain_constants c WHERE c.domain = d.name)")
                  .empty());
  // Related tables reach two levels below a table, and a reference hangs below the second.
  EXPECT_FALSE(Column(*db,
                      "SELECT r2.child_table FROM related_tables r1 JOIN related_tables r2 "
                      "ON r2.parent_table = r1.child_table JOIN field_references f ON "
                      "substr(f.field, 1, 8) = r2.child_table")
                   .empty());
  // Permissions: one table asks for a warning, one is refused.
  EXPECT_EQ(Column(*db,
                   "SELECT permission FROM dictionary_tables WHERE permission IN (1, 2) "
                   "ORDER BY permission"),
            (std::vector<std::string>{"1", "2"}));
}

// Each query joins values back to the dictionary, and any of these would come back as a row: a
// record missing a key value, a referring value that no record of the target holds in its first
// key field, or a text number absent from erp_texts.
TEST(DemoCompany, RecordsAreCompleteAndTheirReferencesResolve) {
  auto db = OpenErpDatabase(kInMemory);
  // Every record has a value for every key field of its table.
  EXPECT_TRUE(Column(*db,
                     "SELECT r.table_code || r.record_id FROM records r JOIN fields f ON "
                     "f.table_code = r.table_code AND f.key_position > 0 WHERE NOT EXISTS "
                     "(SELECT 1 FROM record_values v WHERE v.table_code = r.table_code AND "
                     "v.record_id = r.record_id AND v.field = f.name)")
                  .empty());
  // Every value of a referring field is the key of a record of the table it refers to.
  EXPECT_TRUE(Column(*db,
                     "SELECT v.field || '=' || v.value FROM field_references fr "
                     "JOIN record_values v ON v.field = fr.field WHERE NOT EXISTS ("
                     "SELECT 1 FROM fields k JOIN record_values t ON t.field = k.name "
                     "WHERE k.table_code = fr.target_table AND k.key_position = 1 AND "
                     "t.value = v.value)")
                  .empty());
  // Text fields name ERP texts that exist ("0" for none).
  EXPECT_TRUE(Column(*db,
                     "SELECT v.value FROM record_values v JOIN fields f ON f.name = v.field "
                     "JOIN domains d ON d.name = f.domain WHERE d.type = 'text' AND "
                     "v.value <> '0' AND NOT EXISTS (SELECT 1 FROM erp_texts t WHERE "
                     "t.number = CAST(v.value AS INTEGER))")
                  .empty());
  // Exactly one company is current, and its context string is kDemoContextString.
  EXPECT_EQ(Column(*db, "SELECT context_string FROM companies WHERE is_current = 1"),
            (std::vector<std::string>{std::string(kDemoContextString)}));
}

// KELVANE_ERP_DB set for the length of a test.
class ErpDbVariable {
 public:
  // Keeps any earlier value, then sets the variable or, for null, removes it; setenv's last
  // argument 1 overwrites an existing value.
  explicit ErpDbVariable(const char* value) {
    if (const char* old = std::getenv("KELVANE_ERP_DB")) old_ = old;
    if (value)
      setenv("KELVANE_ERP_DB", value, 1);
    else
      unsetenv("KELVANE_ERP_DB");
  }
  // Puts the saved value back, or removes the variable if there was none. Nested instances
  // therefore restore correctly only when destroyed in reverse order, as scopes ensure.
  ~ErpDbVariable() {
    if (old_)
      setenv("KELVANE_ERP_DB", old_->c_str(), 1);
    else
      unsetenv("KELVANE_ERP_DB");
  }

 private:
  // Left empty when the variable was unset, which the destructor tells apart from a set but empty
  // value.
  std::optional<std::string> old_;
};

// Unset, the path is erp.db under the home; set, the variable's value is returned as given.
TEST(ErpDatabase, AMachineFindsTheDatabaseInItsHomeOrWhereTheVariableSays) {
  testing_support::TestMachine m;
  {
    ErpDbVariable unset(nullptr);
    EXPECT_EQ(DatabasePathFor(m->home()), (m->home() / "erp.db").string());
  }
  const std::string elsewhere = (m.root() / "other.db").string();
  ErpDbVariable set(elsewhere.c_str());
  EXPECT_EQ(DatabasePathFor(m->home()), elsewhere);
}

// The variable is cleared so both machines resolve to the home's file. The reopened machine gets a
// new ERP object that reads the string the first one wrote, and a second InstallErp on that
// machine returns the same object.
TEST(ErpDatabase, ASecondMachineOnTheSameHomeSeesWhatTheFirstWrote) {
  ErpDbVariable unset(nullptr);
  testing_support::TestMachine m;
  auto first = InstallErp(m.machine());
  EXPECT_TRUE(std::filesystem::exists(m->home() / "erp.db"));
  EXPECT_EQ(first->ContextString(), kDemoContextString);
  first->database()
      .Prepare("UPDATE companies SET context_string = ? WHERE is_current = 1")
      .Bind(1, std::string_view("100/night/en"))
      .Run();

  auto other = m.Reopen();
  auto second = InstallErp(*other);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->ContextString(), "100/night/en") << "opened, not created again";
  EXPECT_EQ(InstallErp(*other), second) << "a machine keeps its ERP";
}

// Turns a current file into an older one, then reopens it. It drops a table and two indexes,
// recreates the older index and sets user_version to 1. The reopen must add the table empty, swap
// the older index for the current one and restore the dropped index, keeping the edited company
// row.
TEST(ErpDatabase, ADatabaseOfAnEarlierVersionGainsTheLaterTablesAndKeepsItsData) {
  testing_support::TestMachine m;
  const std::string path = (m.root() / "old.db").string();
  {
    auto db = OpenErpDatabase(path);
    db->Execute("DROP TABLE template_filter_values");
    // The values' index as version 4 had it, without the record's id.
    db->Execute("DROP INDEX record_values_by_value");
    db->Execute("CREATE INDEX record_values_by_field ON record_values (table_code, field, value)");
    db->Execute("DROP INDEX request_records_by_record");
    db->Execute("PRAGMA user_version = 1");
    // A changed value written before the reopen, so that its survival shows the upgrade keeps
    // existing rows.
    db->Execute("UPDATE companies SET description = 'Kept' WHERE is_current = 1");
  }
  auto db = OpenErpDatabase(path);
  EXPECT_EQ(Column(*db, "SELECT count(*) FROM template_filter_values"),
            std::vector<std::string>{"0"});
  EXPECT_EQ(Column(*db, "SELECT description FROM companies WHERE is_current = 1"),
            std::vector<std::string>{"Kept"});
  EXPECT_EQ(Column(*db,
                   "SELECT name FROM sqlite_master WHERE type = 'index' AND name IN "
                   "('record_values_by_field', 'record_values_by_value', "
                   "'request_records_by_record') ORDER BY name"),
            (std::vector<std::string>{"record_values_by_value", "request_records_by_record"}))
      << "the older values' index replaced";
  // After the upgrade the file's user_version equals kSchemaVersion.
  EXPECT_EQ(Column(*db, "PRAGMA user_version"),
            std::vector<std::string>{std::to_string(kSchemaVersion)});
}

}  // namespace
}  // namespace erpsim
