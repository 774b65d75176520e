// Generated sales orders for the benchmarks that time the ERP and the workbook retrieve: customers
// after the demo company's four, shaped as the demo's, and orders for them in turn, written
// straight into an ERP database (erpsim::OpenErpDatabase) with the bench's own templates.
//
//   customer  number (from kFirstCustomer), name, group, sales employee, credit limit, customer
//             since, notes
//   order     number (from kFirstOrder), customer, date (spread over 2024), entered (the date
//             and a time of day), sales employee, status, delivery address code, notes (every
//             tenth one an ERP text)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/Sqlite.h"

namespace bench {

inline constexpr std::int64_t kDemoCustomers = 4;  // the demo's customers: 1001 to 1004
inline constexpr std::int64_t kFirstCustomer = 1001;
inline constexpr std::int64_t kFirstOrder = 100001;

// Inserts records of a table, each with its values by the fields' positions, ids following the
// table's last.
class RecordWriter {
 public:
  RecordWriter(platform::system::SqliteDatabase& db, std::string table);

  // The new record's id.
  std::int64_t Write(const std::vector<std::string>& values);

 private:
  std::string table_;
  platform::system::SqliteStatement record_;
  platform::system::SqliteStatement value_;
  std::int64_t next_ = 1;
};

// Customers after the demo's, up to `customers` in all.
void AddCustomers(platform::system::SqliteDatabase& db, std::int64_t customers);

// `orders` orders, the i-th (from 0) for customer kFirstCustomer + i mod `customers`; with a
// request key, each is also the request's record at its position (from 1).
void AddOrders(platform::system::SqliteDatabase& db, std::int64_t orders, std::int64_t customers,
               const std::string& requestKey = {});

// A template's stored mapping, as the template designer leaves it.
struct BenchGroup {
  std::int64_t id;
  const char* table;
  std::int64_t parent;
  const char* condition;
  std::int64_t repeating;  // 3 a repeating group, 1 one value per document
};
struct BenchProperty {
  std::int64_t group;
  const char* reference;  // the Excel Name or Word form field
  const char* field;      // the dictionary field
  const char* direction;  // "1" from the ERP, "3" both ways
  bool groupBy;
};
struct BenchTemplate {
  const char* name;
  std::int64_t hostKind;  // 1 Word, 2 Excel
  const char* mainTable;
  std::vector<BenchGroup> groups;
  std::vector<BenchProperty> properties;
};

// The template with its groups and properties (described as the dictionary describes their
// fields), not multi-document.
void AddTemplate(platform::system::SqliteDatabase& db, const BenchTemplate& bench);

// "Bench Orders.xlt": the orders grouped by their date (the first property), nine more fields,
// the last three the customer's through the order's reference; the delivery address both ways.
BenchTemplate OrdersByDate();

}  // namespace bench
