/*
 * Fills an ERP SQLite database with generated customers and sales orders, and stores a benchmark
 * template's mapping. RecordWriter finds the table's highest record id once, then on each Write
 * inserts a records row and one record_values row per value, naming each value's field by its
 * 1-based position in the table. AddCustomers and AddOrders each drive a writer for their own
 * table; AddOrders can also link each order to a request. AddTemplate writes the template row,
 * then its groups, then its properties, taking each property's description from the field
 * dictionary.
 */
#include "bench/erpsim/SalesOrders.h"

#include <chrono>
#include <cstdio>
#include <utility>

namespace bench {

namespace {

using platform::system::SqliteDatabase;
using Int = std::int64_t;

// Keeps the last two digits, zero-padded: 7 gives "07", 123 gives "23".
std::string Two(Int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", static_cast<int>(n % 100));
  return text;
}

// The day `n` of 2024 (0 is the first of January, 366 the next first of January), "yyyy-mm-dd".
std::string DayOf2024(Int n) {
  using namespace std::chrono;
  // 2024 is a leap year, so n % 366 wraps day 366 back to January 1; n = 35 gives 2024-02-05.
  const year_month_day day{sys_days{year{2024} / January / 1} + days{n % 366}};
  return "2024-" + Two(static_cast<unsigned>(day.month())) + "-" +
         Two(static_cast<unsigned>(day.day()));
}

}  // namespace

// Both inserts are prepared once here and rerun by every Write.
RecordWriter::RecordWriter(SqliteDatabase& db, std::string table)
    : table_(std::move(table)),
      record_(db.Prepare("INSERT INTO records (table_code, record_id) VALUES (?, ?)")),
      value_(db.Prepare(
          "INSERT INTO record_values (table_code, record_id, field, value) "
          "SELECT ?1, ?2, name, ?4 FROM fields WHERE table_code = ?1 AND position = ?3")) {
  // COALESCE turns an empty table's NULL maximum into 0, so the first id is 1.
  auto last = db.Prepare("SELECT COALESCE(MAX(record_id), 0) FROM records WHERE table_code = ?");
  last.Bind(1, table_).Step();
  next_ = last.Int(0) + 1;
}

Int RecordWriter::Write(const std::vector<std::string>& values) {
  // Ids come from this counter and are not read again from the database.
  const Int id = next_++;
  // Reset lets the prepared statement be bound and run again.
  record_.Reset();
  record_.Bind(1, table_).Bind(2, id).Run();
  Int position = 0;
  for (const std::string& v : values) {
    value_.Reset();
    // A value whose position has no field in this table inserts no row, because the SELECT finds
    // nothing.
    value_.Bind(1, table_).Bind(2, id).Bind(3, ++position).Bind(4, v).Run();
  }
  return id;
}

void AddCustomers(SqliteDatabase& db, Int customers) {
  RecordWriter writer(db, "SACUSCUS");
  // Starting at kDemoCustomers continues numbering from 1005 past the demo's own; customers of 4
  // or fewer writes nothing. For c = 5 the values are 1006, "Customer 6", group 3, employee 2,
  // limit "5000.50", notes "2".
  for (Int c = kDemoCustomers; c < customers; ++c)
    writer.Write({std::to_string(kFirstCustomer + c), "Customer " + std::to_string(c + 1),
                  std::to_string(c % 3 + 1), std::to_string(c % 2 + 1),
                  std::to_string(1000 * (c % 40)) + ".50", "2022-05-01", std::to_string(c % 3)});
}

void AddOrders(SqliteDatabase& db, Int orders, Int customers, const std::string& requestKey) {
  RecordWriter writer(db, "SAORDHDR");
  auto request =
      db.Prepare("INSERT INTO request_records (request_key, position, record_id) VALUES (?, ?, ?)");
  for (Int i = 0; i < orders; ++i) {
    // Orders fall a week apart and wrap after a year: i = 53 gives day 371 % 366 = 5, January 6.
    const std::string day = DayOf2024(i * 7);
    const Int id = writer.Write(
        {std::to_string(kFirstOrder + i), std::to_string(kFirstCustomer + i % customers), day,
         day + " " + Two(8 + i % 10) + ":" + Two(i % 60) + ":00", std::to_string(1 + i % 2),
         std::to_string(1 + i % 3), "MAIN", i % 10 == 0 ? "3" : "0"});
    // Without a request key the orders are only written.
    if (requestKey.empty()) continue;
    request.Reset();
    // Request positions start at 1, one per order in order.
    request.Bind(1, requestKey).Bind(2, i + 1).Bind(3, id).Run();
  }
}

void AddTemplate(SqliteDatabase& db, const BenchTemplate& bench) {
  db.Prepare(
        "INSERT INTO templates (name, description, host_kind, main_table, multi_document) "
        "VALUES (?, 'Benchmark', ?, ?, 0)")
      .Bind(1, bench.name)
      .Bind(2, bench.hostKind)
      .Bind(3, bench.mainTable)
      .Run();
  auto group = db.Prepare(
      "INSERT INTO template_groups (template, group_id, qarn_table, parent_group, condition, "
      "repeating) VALUES (?, ?, ?, ?, ?, ?)");
  for (const BenchGroup& g : bench.groups) {
    group.Reset();
    group.Bind(1, bench.name).Bind(2, g.id).Bind(3, g.table).Bind(4, g.parent);
    group.Bind(5, g.condition).Bind(6, g.repeating).Run();
  }
  // A property whose field name is not in the dictionary inserts no row.
  auto property = db.Prepare(
      "INSERT INTO template_properties (template, group_id, sequence, reference, qarn_column, "
      "description, direction, groupby) SELECT ?1, ?2, ?3, ?4, ?5, description, ?6, ?7 "
      "FROM fields WHERE name = ?5");
  // Sequences run from 1 in the order of bench.properties.
  Int sequence = 0;
  for (const BenchProperty& p : bench.properties) {
    property.Reset();
    property.Bind(1, bench.name).Bind(2, p.group).Bind(3, ++sequence).Bind(4, p.reference);
    property.Bind(5, p.field).Bind(6, p.direction).Bind(7, Int{p.groupBy ? 1 : 0}).Run();
  }
}

// Group 2 takes the customer under group 1 through the order's reference; only the date groups
// records.
BenchTemplate OrdersByDate() {
  return {"Bench Orders.xlt",
          2,
          "SAORDHDR",
          {{1, "SAORDHDR", 0, "", 3}, {2, "SACUSCUS", 1, "SAORDHDRCUSTNO refers to SACUSCUS", 3}},
          {{1, "OrderDate", "SAORDHDRDATE", "1", true},
           {1, "OrderNumber", "SAORDHDRORDERNO", "1", false},
           {1, "OrderCustomer", "SAORDHDRCUSTNO", "1", false},
           {1, "OrderEntered", "SAORDHDRENTERED", "1", false},
           {1, "OrderEmployee", "SAORDHDREMPNO", "1", false},
           {1, "OrderStatus", "SAORDHDRSTATUS", "1", false},
           {1, "OrderAddress", "SAORDHDRADRCODE", "3", false},
           {2, "CustomerName", "SACUSCUSNAME", "1", false},
           {2, "CustomerGroup", "SACUSCUSGROUP", "1", false},
           {2, "CustomerLimit", "SACUSCUSLIMIT", "1", false}}};
}

}  // namespace bench
