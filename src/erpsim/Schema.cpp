/*
 * Defines the SQLite database of the ERP simulation: the data dictionary of packages, modules,
 * tables, domains, fields and their relations, plus templates with their groups, properties and
 * filters. It also holds sessions, business records kept as one text value per field, and the
 * ERP's document requests. CreateSchema builds a new database in full and stamps kSchemaVersion
 * into user_version. UpgradeSchema brings an older stamped database up by running only the later
 * tables and indexes. HasSchema tells a stamped database from an empty one.
 */
#include "erpsim/Schema.h"

#include <string>

namespace erpsim {
namespace {

// The constraints tie the dictionary's names together. A table's code is its package, module and
// name joined, of two, three and three characters, so every code has eight characters. A field's
// name starts with its table's code and is longer, as in "SACUSCUSCUSTNO", and a related table's
// name starts with its child table's code. Template names compare without letter case, and every
// table that refers to a template carries the same collation, so "Invoice" and "INVOICE" name one
// template throughout. Record values are plain text, one row per record and field.
constexpr const char* kSchema = R"sql(
CREATE TABLE companies (
  number         TEXT PRIMARY KEY,
  description    TEXT NOT NULL,
  context_string TEXT NOT NULL,
  is_current     INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE packages (
  code        TEXT PRIMARY KEY CHECK (length(code) = 2),
  description TEXT NOT NULL
);

CREATE TABLE modules (
  package     TEXT NOT NULL REFERENCES packages(code),
  code        TEXT NOT NULL CHECK (length(code) = 3),
  description TEXT NOT NULL,
  PRIMARY KEY (package, code)
);

-- permission: 1 refused, 2 allowed after a warning, anything else allowed.
CREATE TABLE dictionary_tables (
  code        TEXT PRIMARY KEY,
  package     TEXT NOT NULL,
  module      TEXT NOT NULL,
  name        TEXT NOT NULL CHECK (length(name) = 3),
  description TEXT NOT NULL,
  permission  INTEGER NOT NULL DEFAULT 0,
  CHECK (code = package || module || name),
  FOREIGN KEY (package, module) REFERENCES modules(package, code)
);

-- adjustment: 0 none, 108 left, 99 centred, 114 right; conversion: 108 lower, 117 upper, 0 none.
CREATE TABLE domains (
  name               TEXT PRIMARY KEY,
  type               TEXT NOT NULL
                     CHECK (type IN ('string', 'enum', 'long', 'double', 'date', 'time', 'text')),
  size               INTEGER NOT NULL DEFAULT 0,
  decimals           INTEGER NOT NULL DEFAULT 0,
  legal_characters   TEXT NOT NULL DEFAULT '',
  illegal_characters TEXT NOT NULL DEFAULT '',
  adjustment         INTEGER NOT NULL DEFAULT 0,
  conversion         INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE domain_constants (
  domain   TEXT NOT NULL REFERENCES domains(name),
  position INTEGER NOT NULL,
  value    INTEGER NOT NULL,
  text     TEXT NOT NULL,
  PRIMARY KEY (domain, position)
);

-- A field's name begins with its table's code. key_position: 1, 2 ... for the key fields.
-- marked: the dictionary's mark that spreadsheets show in front of the field.
CREATE TABLE fields (
  name         TEXT PRIMARY KEY,
  table_code   TEXT NOT NULL REFERENCES dictionary_tables(code),
  position     INTEGER NOT NULL,
  description  TEXT NOT NULL,
  domain       TEXT NOT NULL REFERENCES domains(name),
  key_position INTEGER NOT NULL DEFAULT 0,
  mandatory    INTEGER NOT NULL DEFAULT 0,
  marked       INTEGER NOT NULL DEFAULT 0,
  CHECK (length(name) > 8 AND substr(name, 1, 8) = table_code),
  UNIQUE (table_code, position)
);

-- "<field> refers to <target table>": the field holds the key of a row of the target table.
CREATE TABLE field_references (
  field        TEXT PRIMARY KEY REFERENCES fields(name),
  target_table TEXT NOT NULL REFERENCES dictionary_tables(code),
  description  TEXT NOT NULL
);

-- Tables related to a parent table; the name is "<child table code> by <relation>".
-- row_kind '3': a parent row has any number of child rows; '2': at most one.
CREATE TABLE related_tables (
  parent_table TEXT NOT NULL REFERENCES dictionary_tables(code),
  name         TEXT NOT NULL,
  child_table  TEXT NOT NULL REFERENCES dictionary_tables(code),
  row_kind     TEXT NOT NULL CHECK (row_kind IN ('2', '3')),
  description  TEXT NOT NULL,
  position     INTEGER NOT NULL,
  PRIMARY KEY (parent_table, name),
  CHECK (substr(name, 1, 8) = child_table)
);

-- The field pairs that join a related table to its parent.
CREATE TABLE related_links (
  parent_table TEXT NOT NULL,
  name         TEXT NOT NULL,
  position     INTEGER NOT NULL,
  parent_field TEXT NOT NULL REFERENCES fields(name),
  child_field  TEXT NOT NULL REFERENCES fields(name),
  PRIMARY KEY (parent_table, name, position),
  FOREIGN KEY (parent_table, name) REFERENCES related_tables(parent_table, name)
);

-- host_kind 1 Word, 2 Excel. Flags are kept as 1 (true) and 0 (false).
CREATE TABLE templates (
  name                 TEXT PRIMARY KEY COLLATE NOCASE,
  description          TEXT NOT NULL DEFAULT '',
  directory            TEXT NOT NULL DEFAULT '',
  host_kind            INTEGER NOT NULL CHECK (host_kind IN (1, 2)),
  main_table           TEXT NOT NULL DEFAULT '',
  multi_document       INTEGER NOT NULL DEFAULT 0,
  link_to_send_to_menu INTEGER NOT NULL DEFAULT 0,
  use_from_client      INTEGER NOT NULL DEFAULT 0,
  published            INTEGER NOT NULL DEFAULT 0,
  publish_description  TEXT NOT NULL DEFAULT '',
  read_only            INTEGER NOT NULL DEFAULT 0,
  file                 BLOB
);

CREATE TABLE template_groups (
  template     TEXT NOT NULL COLLATE NOCASE REFERENCES templates(name) ON DELETE CASCADE,
  group_id     INTEGER NOT NULL,
  qarn_table   TEXT NOT NULL,
  parent_group INTEGER NOT NULL DEFAULT 0,
  condition    TEXT NOT NULL DEFAULT '',
  repeating    INTEGER NOT NULL DEFAULT 0,
  aggregation  TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (template, group_id)
);

-- reference: the Office field name (Word form field, Excel Name) of the mapped field;
-- qarn_column: the dictionary field; direction "1" read, "3" written back.
CREATE TABLE template_properties (
  template    TEXT NOT NULL COLLATE NOCASE REFERENCES templates(name) ON DELETE CASCADE,
  group_id    INTEGER NOT NULL,
  sequence    INTEGER NOT NULL,
  reference   TEXT NOT NULL,
  qarn_column TEXT NOT NULL,
  description TEXT NOT NULL DEFAULT '',
  direction   TEXT NOT NULL DEFAULT '1',
  groupby     INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (template, group_id, sequence)
);

CREATE TABLE template_filters (
  template    TEXT NOT NULL COLLATE NOCASE REFERENCES templates(name) ON DELETE CASCADE,
  group_id    INTEGER NOT NULL,
  sequence    INTEGER NOT NULL,
  filter_id   INTEGER NOT NULL,
  and_or      TEXT NOT NULL DEFAULT '0',
  filter_type TEXT NOT NULL,
  filter      TEXT NOT NULL DEFAULT '',
  fixed_value INTEGER NOT NULL DEFAULT 1,
  PRIMARY KEY (template, group_id, sequence, filter_id)
);

-- The ERP's programs in which templates are offered to their users.
CREATE TABLE erp_sessions (
  code        TEXT PRIMARY KEY,
  description TEXT NOT NULL,
  program     TEXT NOT NULL DEFAULT '',
  main_table  TEXT NOT NULL DEFAULT ''
);

CREATE TABLE template_sessions (
  template  TEXT NOT NULL COLLATE NOCASE REFERENCES templates(name) ON DELETE CASCADE,
  session   TEXT NOT NULL REFERENCES erp_sessions(code),
  available INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (template, session)
);

-- Up to six selection rows (from/to) that a test run of a template on a table offers; the default
-- dates as the ERP sends them, YYYYMMDD.
CREATE TABLE selection_fields (
  table_code TEXT NOT NULL REFERENCES dictionary_tables(code),
  position   INTEGER NOT NULL CHECK (position BETWEEN 1 AND 6),
  label      TEXT NOT NULL,
  field      TEXT NOT NULL REFERENCES fields(name),
  from_value TEXT NOT NULL DEFAULT '',
  to_value   TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (table_code, position)
);

-- Business records. Values are text in one format per domain type: long and enum as a decimal
-- integer, double with "." as the decimal point, date "YYYY-MM-DD", time "YYYY-MM-DD hh:mm:ss",
-- text the number of an ERP text ("0" for none).
CREATE TABLE records (
  table_code TEXT NOT NULL REFERENCES dictionary_tables(code),
  record_id  INTEGER NOT NULL,
  PRIMARY KEY (table_code, record_id)
);

CREATE TABLE record_values (
  table_code TEXT NOT NULL,
  record_id  INTEGER NOT NULL,
  field      TEXT NOT NULL REFERENCES fields(name),
  value      TEXT NOT NULL,
  PRIMARY KEY (table_code, record_id, field),
  FOREIGN KEY (table_code, record_id) REFERENCES records(table_code, record_id) ON DELETE CASCADE
);

-- Texts of the ERP by number, line by line.
CREATE TABLE erp_texts (
  number INTEGER NOT NULL,
  line   INTEGER NOT NULL,
  text   TEXT NOT NULL,
  PRIMARY KEY (number, line)
);

-- A request of the ERP side for documents from a template: its query and the records it selects,
-- in order (records of the template's main table).
CREATE TABLE record_requests (
  request_key TEXT PRIMARY KEY,
  template    TEXT NOT NULL,
  query_text  TEXT NOT NULL DEFAULT ''
);

CREATE TABLE request_records (
  request_key TEXT NOT NULL REFERENCES record_requests(request_key) ON DELETE CASCADE,
  position    INTEGER NOT NULL,
  record_id   INTEGER NOT NULL,
  PRIMARY KEY (request_key, position)
);
)sql";

// Tables added after the first version: made with the schema, and added to a database of an
// earlier version when it is opened.
constexpr const char* kLaterTables = R"sql(
-- The filter values a workbook last sent for its template, in the order sent (position from 0).
CREATE TABLE IF NOT EXISTS template_filter_values (
  template TEXT NOT NULL COLLATE NOCASE REFERENCES templates(name) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  value    TEXT NOT NULL,
  PRIMARY KEY (template, position)
);

-- The records that hold a value in a field, in id order, read from the index alone: a reference is
-- followed by its key's value, a related table by its link's value, a saved record is found by its
-- key, and a request reads the values of one field across a table. Without the record's id (as
-- before version 5) a lookup asked in id order walks every value of the table instead. The field
-- comes first (its name holds its table's code), so that a record's own values are still read
-- through the primary key rather than through every value of its table here.
DROP INDEX IF EXISTS record_values_by_field;
CREATE INDEX IF NOT EXISTS record_values_by_value
  ON record_values (field, value, table_code, record_id);

-- The requests that select a record: a record deleted is taken out of every request for documents,
-- and requests are kept, so without it each deletion reads every request's records.
CREATE INDEX IF NOT EXISTS request_records_by_record ON request_records (record_id);
)sql";

int SchemaVersion(platform::system::SqliteDatabase& db) {
  auto version = db.Prepare("PRAGMA user_version");
  return version.Step() ? version.Int(0) : 0;
}

}  // namespace

// Any stamped version counts, including one older than kSchemaVersion, so a database found with a
// schema may still need UpgradeSchema.
bool HasSchema(platform::system::SqliteDatabase& db) {
  return SchemaVersion(db) > 0;
}

// For an empty database only: kSchema's CREATE TABLE statements have no IF NOT EXISTS, so SQLite
// refuses them where the tables already exist.
void CreateSchema(platform::system::SqliteDatabase& db) {
  db.Execute(kSchema);
  // Runs after kSchema because these statements index record_values and request_records and refer
  // to templates. Their IF NOT EXISTS and IF EXISTS clauses let the script run again without
  // changing anything.
  db.Execute(kLaterTables);
  // Stamped after both scripts; kSchemaVersion is the number UpgradeSchema compares against on
  // later opens.
  db.Execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
}

void UpgradeSchema(platform::system::SqliteDatabase& db) {
  // The common case, a current database, returns here without taking the write lock.
  if (SchemaVersion(db) >= kSchemaVersion) return;
  // Looked at again under the write lock: another program may have upgraded it meanwhile.
  platform::system::SqliteWriteTransaction write(db);
  // Returning here leaves the write transaction uncommitted, with nothing changed.
  if (SchemaVersion(db) >= kSchemaVersion) return;
  // On an older database this drops record_values_by_field, builds record_values_by_value over
  // every stored value, and adds whatever tables and index are missing; what already exists is
  // left as it is.
  db.Execute(kLaterTables);
  // Stamped inside the same transaction as the tables, so Commit records both together; a program
  // that then rechecks under its own lock sees the new version and skips the upgrade.
  db.Execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
  write.Commit();
}

}  // namespace erpsim
