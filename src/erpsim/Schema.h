// The database of the simulated ERP. One schema for everything the ERP keeps:
//  - companies, with the context string of each (the current company answers the context reads);
//  - the data dictionary: packages (2 characters), modules (3), tables (3; the table code is the
//    8 characters package + module + table), fields with their domains, enumeration constants,
//    key and mandatory flags, references ("<field> refers to <table>") and related tables;
//  - templates with their header and options, their mapping (groups, properties, filters), their
//    publishing in ERP sessions and the selection fields of test runs;
//  - business records (values by dictionary field), ERP texts and record requests.
// Procedures read and write it through prepared statements only. A feature that needs more extends
// this schema (and raises kSchemaVersion) rather than keeping data elsewhere.
#pragma once

#include "platform/system/Sqlite.h"

namespace erpsim {

inline constexpr int kSchemaVersion = 5;

// True when the database already holds the ERP's schema.
bool HasSchema(platform::system::SqliteDatabase& db);
// Creates the tables in an empty database.
void CreateSchema(platform::system::SqliteDatabase& db);
// Adds to a database of an earlier version what later versions added; its data stays.
void UpgradeSchema(platform::system::SqliteDatabase& db);

}  // namespace erpsim
