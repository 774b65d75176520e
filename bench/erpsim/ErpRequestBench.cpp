// bench-erp-request: the simulated ERP alone answering a request through the bridge's protocol,
// without Excel or Word, timed. Not a test: run by hand in Release to see what a request costs the
// ERP side as its tables grow.
//
//   bench-erp-request make DATABASE ORDERS CUSTOMERS
//       A database file with the demo company, CUSTOMERS customers in all (the demo's four first)
//       and ORDERS generated sales orders after the demo's, order i for customer i mod CUSTOMERS,
//       and the three benchmark templates and request below.
//   bench-erp-request run DATABASE WHAT
//       Opens the database as a program does and answers one request batch by batch on one
//       procedure object, as the workbook server and the generator ask: WHAT is
//         orders     a retrieve of "Bench Orders.xlt": every order, grouped by date, ten fields,
//                    three of them the customer's through the order's reference;
//         customers  a retrieve of "Bench Customers.xlt": every customer with its orders, a
//                    related-table group;
//         request    the document request "bench" of "Bench Order.dot": every order with its
//                    customer, one document each.
//       Prints "seconds S" (the ERP's answers to the batches alone, not the reading of them),
//       "cpu S" (the processor time of the same),
//       "records N", "values N" and "digest H", a hash of every batch's fields and repeating
//       entries in order, by which two builds' answers compare.
#include <time.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "erpsim/DemoCompany.h"
#include "erpsim/ErpDatabase.h"
#include "erpsim/Server.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/bridge/BridgeClasses.h"
#include "platform/system/Sqlite.h"

namespace {

using platform::automation::CallByName;
using platform::automation::CallKind;
using platform::automation::CLng;
using platform::automation::CStr;
using platform::automation::ObjectRef;
using platform::automation::Variant;
using platform::system::SqliteDatabase;
using Int = std::int64_t;
using Clock = std::chrono::steady_clock;

constexpr const char* kUsage =
    "usage: bench-erp-request make DATABASE ORDERS CUSTOMERS\n"
    "       bench-erp-request run DATABASE orders|customers|request";
constexpr Int kDemoCustomers = 4;
constexpr Int kFirstCustomer = 1001;
constexpr Int kFirstOrder = 100001;

std::string Two(Int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", static_cast<int>(n % 100));
  return text;
}

// Inserts a record of a table with its values by the fields' positions.
class RecordWriter {
 public:
  RecordWriter(SqliteDatabase& db, const std::string& table)
      : record_(db.Prepare("INSERT INTO records (table_code, record_id) VALUES (?, ?)")),
        value_(db.Prepare(
            "INSERT INTO record_values (table_code, record_id, field, value) "
            "SELECT ?1, ?2, name, ?4 FROM fields WHERE table_code = ?1 AND position = ?3")),
        table_(table) {}

  void Add(Int id, const std::vector<std::string>& values) {
    record_.Reset();
    record_.Bind(1, table_).Bind(2, id).Run();
    Int position = 0;
    for (const std::string& v : values) {
      value_.Reset();
      value_.Bind(1, table_).Bind(2, id).Bind(3, ++position).Bind(4, v).Run();
    }
  }

 private:
  platform::system::SqliteStatement record_;
  platform::system::SqliteStatement value_;
  std::string table_;
};

Int NextId(SqliteDatabase& db, const std::string& table) {
  auto last = db.Prepare("SELECT COALESCE(MAX(record_id), 0) FROM records WHERE table_code = ?");
  last.Bind(1, table).Step();
  return last.Int(0) + 1;
}

// group id, table, parent, condition; property reference and dictionary field by group.
struct Group {
  Int id;
  const char* table;
  Int parent;
  const char* condition;
  Int repeating;
};
struct Property {
  Int group;
  const char* reference;
  const char* field;
  Int groupBy;
};
struct Template {
  const char* name;
  Int hostKind;
  const char* mainTable;
  std::vector<Group> groups;
  std::vector<Property> properties;
};

std::vector<Template> Templates() {
  return {
      {"Bench Orders.xlt",
       2,
       "SAORDHDR",
       {{1, "SAORDHDR", 0, "", 3}, {2, "SACUSCUS", 1, "SAORDHDRCUSTNO refers to SACUSCUS", 3}},
       {{1, "OrderDate", "SAORDHDRDATE", 1},
        {1, "OrderNumber", "SAORDHDRORDERNO", 0},
        {1, "OrderCustomer", "SAORDHDRCUSTNO", 0},
        {1, "OrderEntered", "SAORDHDRENTERED", 0},
        {1, "OrderEmployee", "SAORDHDREMPNO", 0},
        {1, "OrderStatus", "SAORDHDRSTATUS", 0},
        {1, "OrderAddress", "SAORDHDRADRCODE", 0},
        {2, "CustomerName", "SACUSCUSNAME", 0},
        {2, "CustomerGroup", "SACUSCUSGROUP", 0},
        {2, "CustomerLimit", "SACUSCUSLIMIT", 0}}},
      {"Bench Customers.xlt",
       2,
       "SACUSCUS",
       {{1, "SACUSCUS", 0, "", 3}, {2, "SAORDHDR", 1, "SAORDHDR by customer", 3}},
       {{1, "CustomerNumber", "SACUSCUSCUSTNO", 0},
        {1, "CustomerName", "SACUSCUSNAME", 0},
        {2, "OrderNumber", "SAORDHDRORDERNO", 0},
        {2, "OrderDate", "SAORDHDRDATE", 0},
        {2, "OrderStatus", "SAORDHDRSTATUS", 0}}},
      {"Bench Order.dot",
       1,
       "SAORDHDR",
       {{1, "SAORDHDR", 0, "", 1}, {2, "SACUSCUS", 1, "SAORDHDRCUSTNO refers to SACUSCUS", 1}},
       {{1, "OrderNumber", "SAORDHDRORDERNO", 0},
        {1, "OrderDate", "SAORDHDRDATE", 0},
        {1, "OrderStatus", "SAORDHDRSTATUS", 0},
        {2, "CustomerName", "SACUSCUSNAME", 0},
        {2, "CustomerLimit", "SACUSCUSLIMIT", 0}}},
  };
}

void AddTemplates(SqliteDatabase& db) {
  auto templ = db.Prepare(
      "INSERT INTO templates (name, description, host_kind, main_table) VALUES (?, ?, ?, ?)");
  auto group = db.Prepare(
      "INSERT INTO template_groups (template, group_id, qarn_table, parent_group, condition, "
      "repeating) VALUES (?, ?, ?, ?, ?, ?)");
  auto property = db.Prepare(
      "INSERT INTO template_properties (template, group_id, sequence, reference, qarn_column, "
      "groupby) VALUES (?, ?, ?, ?, ?, ?)");
  for (const Template& t : Templates()) {
    templ.Reset();
    templ.Bind(1, t.name).Bind(2, "Benchmark").Bind(3, t.hostKind).Bind(4, t.mainTable).Run();
    for (const Group& g : t.groups) {
      group.Reset();
      group.Bind(1, t.name).Bind(2, g.id).Bind(3, g.table).Bind(4, g.parent);
      group.Bind(5, g.condition).Bind(6, g.repeating).Run();
    }
    Int sequence = 0;
    for (const Property& p : t.properties) {
      property.Reset();
      property.Bind(1, t.name).Bind(2, p.group).Bind(3, ++sequence).Bind(4, p.reference);
      property.Bind(5, p.field).Bind(6, p.groupBy).Run();
    }
  }
}

void Make(const std::string& path, Int orders, Int customers) {
  std::filesystem::remove(path);
  auto db = erpsim::OpenErpDatabase(path);
  platform::system::SqliteWriteTransaction write(*db);
  AddTemplates(*db);
  RecordWriter customer(*db, "SACUSCUS");
  Int id = NextId(*db, "SACUSCUS");
  for (Int c = kDemoCustomers; c < customers; ++c)
    customer.Add(id++, {std::to_string(kFirstCustomer + c), "Customer " + std::to_string(c + 1),
                        std::to_string(c % 3 + 1), std::to_string(c % 2 + 1),
                        std::to_string(1000 * (c % 40)), "2022-05-01", std::to_string(c % 3)});
  RecordWriter order(*db, "SAORDHDR");
  auto request = db->Prepare(
      "INSERT INTO request_records (request_key, position, record_id) VALUES ('bench', ?, ?)");
  db->Execute(
      "INSERT INTO record_requests (request_key, template) VALUES ('bench', 'Bench Order.dot')");
  id = NextId(*db, "SAORDHDR");
  for (Int i = 0; i < orders; ++i, ++id) {
    const std::string day = "2024-" + Two(1 + i / 28 % 12) + "-" + Two(1 + i % 28);
    order.Add(id,
              {std::to_string(kFirstOrder + i), std::to_string(kFirstCustomer + i % customers), day,
               day + " " + Two(8 + i % 10) + ":" + Two(i % 60) + ":00", std::to_string(1 + i % 2),
               std::to_string(1 + i % 3), "MAIN", i % 10 == 0 ? "3" : "0"});
    request.Reset();
    request.Bind(1, i + 1).Bind(2, id).Run();
  }
  write.Commit();
}

// FNV-1a over the texts handed to it, each ended by a byte no text holds.
class Digest {
 public:
  void Add(const std::string& text) {
    for (const unsigned char c : text) Mix(c);
    Mix(0xff);
  }
  std::uint64_t value() const { return hash_; }

 private:
  void Mix(unsigned char c) {
    hash_ ^= c;
    hash_ *= 1099511628211ull;
  }
  std::uint64_t hash_ = 14695981039346656037ull;
};

Variant Member(const ObjectRef& object, const char* member, std::int32_t at) {
  std::vector<Variant> args{Variant(at)};
  return CallByName(object, member, CallKind::Method, args);
}

struct Answer {
  Int records = 0;
  Int values = 0;
  Digest digest;
};

// The process's processor time: on a machine others load, what the answer cost whatever it waited.
double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void ReadTree(const ObjectRef& tree, Answer& answer) {
  for (std::int32_t b = 0; b < CLng(CallByName(tree, "sizeBlock")); ++b) {
    const ObjectRef block = Member(tree, "getBlockAt", b).AsObject();
    for (std::int32_t e = 0; e < CLng(CallByName(block, "sizeBlockEntry")); ++e) {
      const ObjectRef entry = Member(block, "getBlockEntryAt", e).AsObject();
      for (const char* part : {"getRepblock1", "getRepblock3", "getRepblock4", "getRepblock5"})
        answer.digest.Add(CStr(CallByName(entry, part)));
    }
  }
  const std::int32_t records = CLng(CallByName(tree, "sizeRecord"));
  for (std::int32_t r = 0; r < records; ++r) {
    const ObjectRef record = Member(tree, "getRecordAt", r).AsObject();
    const std::int32_t fields = CLng(CallByName(record, "sizeField"));
    for (std::int32_t f = 0; f < fields; ++f) {
      const ObjectRef field = Member(record, "getFieldAt", f).AsObject();
      answer.digest.Add(CStr(CallByName(field, "getFieldtype")));
      answer.digest.Add(CStr(CallByName(field, "getCellname")));
      answer.digest.Add(CStr(CallByName(field, "getValue")));
    }
    answer.digest.Add("");
    answer.values += fields;
  }
  answer.records += records;
}

int Run(const std::string& path, const std::string& what) {
  std::string key;
  if (what == "orders")
    key = "@Bench Orders.xlt";
  else if (what == "customers")
    key = "@Bench Customers.xlt";
  else if (what == "request")
    key = "bench";
  else
    throw std::invalid_argument(kUsage);
  auto server = erpsim::Server::Open(path);
  namespace bridge = platform::bridge;
  const auto& info = bridge::ClassInfo(bridge::ProcedureClass::QueryManager);
  const bridge::ManagerRef query{server->CreateManager(bridge::ProcedureClass::QueryManager), 1};
  std::vector<Variant> context{Variant(std::string(erpsim::kDemoContextString))};
  server->Invoke(query, info.setContext, context);

  Answer answer;
  double seconds = 0, cpu = 0;
  std::string continuation;
  do {
    std::vector<Variant> args{Variant(key), Variant(""), Variant(continuation), Variant::Nothing()};
    const auto start = Clock::now();
    const double startCpu = CpuSeconds();
    const ObjectRef result = server->Invoke(query, 107, args).AsObject();
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    cpu += CpuSeconds() - startCpu;
    if (const std::string message = CStr(CallByName(result, "getErrmess")); !message.empty())
      throw std::runtime_error(message);
    ReadTree(CallByName(result, "getBatchtree").AsObject(), answer);
    continuation = CStr(CallByName(result, "getIotreefile"));
  } while (!continuation.empty());
  server->ReleaseManager(query.manager);
  std::printf("seconds %.3f\ncpu %.3f\nrecords %lld\nvalues %lld\ndigest %016llx\n", seconds, cpu,
              static_cast<long long>(answer.records), static_cast<long long>(answer.values),
              static_cast<unsigned long long>(answer.digest.value()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "make") {
      Make(args[1], std::stoll(args[2]), std::stoll(args[3]));
      return 0;
    }
    if (args.size() == 3 && args[0] == "run") return Run(args[1], args[2]);
    std::cerr << kUsage << "\n";
    return 2;
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
}
