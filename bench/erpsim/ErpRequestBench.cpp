// bench-erp-request: the simulated ERP alone answering a request through the bridge's protocol,
// without Excel or Word, timed. Not a test: run by hand in Release to see what a request costs the
// ERP side as its tables grow.
//
//   bench-erp-request make DATABASE ORDERS CUSTOMERS
//       A database file with the demo company, CUSTOMERS customers in all (the demo's four first)
//       and ORDERS generated sales orders (SalesOrders.h), order i for customer i mod CUSTOMERS,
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

#include "bench/erpsim/SalesOrders.h"
#include "erpsim/DemoCompany.h"
#include "erpsim/ErpDatabase.h"
#include "erpsim/Server.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/bridge/BridgeClasses.h"
#include "platform/bridge/ProcedureObject.h"
#include "platform/system/Sqlite.h"
#include "tests/erpsim/RecordBatches.h"

namespace {

using platform::automation::CallByName;
using platform::automation::CStr;
using platform::automation::ObjectRef;
using platform::automation::Variant;
using platform::system::SqliteDatabase;
using Int = std::int64_t;
using Clock = std::chrono::steady_clock;

constexpr const char* kUsage =
    "usage: bench-erp-request make DATABASE ORDERS CUSTOMERS\n"
    "       bench-erp-request run DATABASE orders|customers|request";

std::vector<bench::BenchTemplate> Templates() {
  return {
      bench::OrdersByDate(),
      {"Bench Customers.xlt",
       2,
       "SACUSCUS",
       {{1, "SACUSCUS", 0, "", 3}, {2, "SAORDHDR", 1, "SAORDHDR by customer", 3}},
       {{1, "CustomerNumber", "SACUSCUSCUSTNO", "1", false},
        {1, "CustomerName", "SACUSCUSNAME", "1", false},
        {2, "OrderNumber", "SAORDHDRORDERNO", "1", false},
        {2, "OrderDate", "SAORDHDRDATE", "1", false},
        {2, "OrderStatus", "SAORDHDRSTATUS", "1", false}}},
      {"Bench Order.dot",
       1,
       "SAORDHDR",
       {{1, "SAORDHDR", 0, "", 1}, {2, "SACUSCUS", 1, "SAORDHDRCUSTNO refers to SACUSCUS", 1}},
       {{1, "OrderNumber", "SAORDHDRORDERNO", "1", false},
        {1, "OrderDate", "SAORDHDRDATE", "1", false},
        {1, "OrderStatus", "SAORDHDRSTATUS", "1", false},
        {2, "CustomerName", "SACUSCUSNAME", "1", false},
        {2, "CustomerLimit", "SACUSCUSLIMIT", "1", false}}},
  };
}

void Make(const std::string& path, Int orders, Int customers) {
  std::filesystem::remove(path);
  auto db = erpsim::OpenErpDatabase(path);
  platform::system::SqliteWriteTransaction write(*db);
  for (const auto& bench : Templates()) bench::AddTemplate(*db, bench);
  db->Execute(
      "INSERT INTO record_requests (request_key, template) VALUES ('bench', 'Bench Order.dot')");
  bench::AddCustomers(*db, customers);
  bench::AddOrders(*db, orders, customers, "bench");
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
  namespace batches = erpsim::batches;
  for (std::int32_t b = 0; b < batches::SizeOf(tree, "sizeBlock"); ++b) {
    const ObjectRef block = batches::ItemAt(tree, "getBlockAt", b);
    for (std::int32_t e = 0; e < batches::SizeOf(block, "sizeBlockEntry"); ++e) {
      const ObjectRef entry = batches::ItemAt(block, "getBlockEntryAt", e);
      for (const char* part : {"getRepblock1", "getRepblock3", "getRepblock4", "getRepblock5"})
        answer.digest.Add(CStr(CallByName(entry, part)));
    }
  }
  for (const auto& fields : batches::TreeRecords(tree)) {
    for (const batches::BatchField& field : fields) {
      answer.digest.Add(field.type);
      answer.digest.Add(field.cellName);
      answer.digest.Add(field.value);
    }
    answer.digest.Add("");
    answer.values += static_cast<Int>(fields.size());
    ++answer.records;
  }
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
  namespace bridge = platform::bridge;
  auto server = erpsim::Server::Open(path);
  const ObjectRef query =
      std::make_shared<bridge::ProcedureObject>(server, bridge::ProcedureClass::QueryManager);
  std::vector<Variant> context{Variant(std::string(erpsim::kDemoContextString))};
  query->InvokeId(bridge::ClassInfo(bridge::ProcedureClass::QueryManager).setContext, context);

  Answer answer;
  double seconds = 0, cpu = 0;
  erpsim::batches::EveryBatch(
      [&](const std::string& continuation) {
        const auto start = Clock::now();
        const double startCpu = CpuSeconds();
        ObjectRef batch = erpsim::batches::FetchBatch(query, key, "", continuation, nullptr);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        cpu += CpuSeconds() - startCpu;
        return batch;
      },
      [&](const ObjectRef& batch) {
        if (const std::string message = CStr(CallByName(batch, "getErrmess")); !message.empty())
          throw std::runtime_error(message);
        ReadTree(CallByName(batch, "getBatchtree").AsObject(), answer);
      });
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
