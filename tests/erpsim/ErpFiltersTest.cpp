// The simulated ERP selects a template's records by its stored filters, in every format the filter
// editor writes, for the generator's request, the workbook's retrieve and the test run alike; a
// request is selected once and paged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "erpsim/DemoCompany.h"
#include "erpsim/RecordSelection.h"
#include "erpsim/Server.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/bridge/InputList.h"
#include "tests/erpsim/RecordBatches.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/TestMachine.h"

namespace erpsim {
namespace {

using platform::automation::CallByName;
using platform::automation::CallKind;
using platform::automation::CLng;
using platform::automation::CStr;
using platform::automation::ObjectRef;
using platform::automation::Variant;
using platform::bridge::ClassInfo;
using platform::bridge::ProcedureClass;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Orders = std::vector<std::string>;

// The Word demo template, whose filters these tests store and read.
const std::string kOrders(kDemoWordTemplate);

// A stored row as the filter editor's save writes it: the property (group, sequence), the joiner,
// the operator, the text and the value kind (1 fixed, 2 a cell).
struct Row {
  // Group and sequence together name the template property that the filter applies to.
  int group;
  int sequence;
  std::string andOr;
  std::string op;
  std::string filter;
  // Defaults to a fixed value; 2 makes the filter text a "cell|value" reference.
  int fixedValue = 1;
};

class ErpFiltersTest : public ::testing::Test {
 protected:
  ErpFiltersTest() {
    // The order template maps more of the order's fields, one of each domain type; order 5002
    // holds no time of entry.
    auto& db = erp.database();
    // Sequences 3 to 7 of group 1 are added to the two the demo template already maps.
    db.Execute(
        "INSERT INTO template_properties (template, group_id, sequence, reference, qarn_column) "
        "VALUES ('Order Confirmation.dot', 1, 3, 'OrderStatus', 'SAORDHDRSTATUS'), "
        "('Order Confirmation.dot', 1, 4, 'EnteredAt', 'SAORDHDRENTERED'), "
        "('Order Confirmation.dot', 1, 5, 'AddressCode', 'SAORDHDRADRCODE'), "
        "('Order Confirmation.dot', 1, 6, 'TakenBy', 'SAORDHDREMPNO'), "
        "('Order Confirmation.dot', 1, 7, 'OrderNotes', 'SAORDHDRNOTES')");
    // Record 2 is order 5002, which makes it the only order with an empty time of entry in the
    // cases below.
    db.Execute(
        "DELETE FROM record_values WHERE table_code = 'SAORDHDR' AND field = 'SAORDHDRENTERED' "
        "AND record_id = 2");
    // Address codes are right-adjusted: the editor writes blanks in front of them.
    db.Execute("UPDATE domains SET adjustment = 114 WHERE name = 'ADRCODE'");
  }

  // Replaces every stored filter of the template, so each case starts from its own rows alone.
  void Store(const std::vector<Row>& rows, const std::string& name = kOrders) {
    auto& db = erp.database();
    db.Prepare("DELETE FROM template_filters WHERE template = ?").Bind(1, name).Run();
    auto insert = db.Prepare(
        "INSERT INTO template_filters (template, group_id, sequence, filter_id, and_or, "
        "filter_type, filter, fixed_value) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // filter_id counts up from 1 within each (group, sequence): two rows on the order number get
    // ids 1 and 2, whatever lies between them.
    std::map<std::pair<int, int>, std::int64_t> ids;
    for (const Row& row : rows) {
      // The statement is reset before it is bound again, so one prepared insert serves every row.
      insert.Reset();
      insert.Bind(1, name)
          .Bind(2, std::int64_t{row.group})
          .Bind(3, std::int64_t{row.sequence})
          .Bind(4, ++ids[{row.group, row.sequence}])
          .Bind(5, row.andOr)
          .Bind(6, row.op)
          .Bind(7, row.filter)
          .Bind(8, std::int64_t{row.fixedValue})
          .Run();
    }
  }

  // The order numbers of the records that the demo order request selects.
  Orders RequestOrders(std::string* message = nullptr) {
    // The selection's message is handed out when a pointer is given, so the tests can require it
    // to be empty.
    const RecordSelection selection =
        SelectRequestRecords(erp.server().statements(), std::string(kDemoOrderRequest), "1");
    if (message) *message = selection.message;
    Orders orders;
    auto number = erp.database().Prepare(
        "SELECT value FROM record_values WHERE table_code = 'SAORDHDR' AND record_id = ? "
        "AND field = 'SAORDHDRORDERNO'");
    // Order numbers come out in the order the selection returns the record ids, so the expected
    // lists are compared in order.
    for (const std::int64_t id : selection.recordIds) {
      number.Reset();
      number.Bind(1, id).Step();
      orders.push_back(number.Text(0));
    }
    return orders;
  }

  // Both helpers pass the machine's class registry through to the shared batch helpers.
  ObjectRef QueryManager() { return batches::QueryManager(m->classes()); }

  batches::Fetched FetchAll(const ObjectRef& query, const std::string& key,
                            const std::string& queryText = "",
                            const std::vector<std::string>& entries = {}, bool countOnly = false) {
    return batches::FetchAll(m->classes(), query, key, queryText, entries, countOnly);
  }

  // Declared before erp because erp is built from m.machine(), and members are initialised in the
  // order they are declared.
  testing_support::TestMachine m;
  testing_support::ErpFixture erp{m.machine()};
};

// Properties of the order template: group 1 the order, 2 its customer (a reference), 3 its lines
// (a repeating table), 4 each line's item.
constexpr int kOrder = 1, kCustomer = 2, kLines = 3, kItem = 4;
// Sequences of group 1: 1 and 2 come from the demo, 3 to 6 from the constructor; 7, OrderNotes, is
// left unnamed for the text-field refusal.
constexpr int kNumber = 1, kDate = 2, kStatus = 3, kEntered = 4, kAddress = 5, kTakenBy = 6;

struct Case {
  const char* what;
  std::vector<Row> rows;
  Orders selected;
};

TEST_F(ErpFiltersTest, EveryStoredFormatAndOperatorSelectsTheOrdersAnErpWould) {
  // Operators as stored are "1" equals, "2" not equals, "3" greater, "4" greater or equal, "5"
  // less, "6" less or equal, "7" empty, "8" not empty and "9" the current user; a joiner of "2" is
  // or and "1" is and, so =5001 or (>5002 and <5004) gives 5001 and 5003.
  const Case cases[] = {
      {"long equals", {{kOrder, kNumber, "0", "1", "5002"}}, {"5002"}},
      {"long does not equal", {{kOrder, kNumber, "0", "2", "5002"}}, {"5001", "5003", "5004"}},
      {"long greater", {{kOrder, kNumber, "0", "3", "5002"}}, {"5003", "5004"}},
      {"long greater or equal, blank in front",
       {{kOrder, kNumber, "0", "4", " 5003"}},
       {"5003", "5004"}},
      {"long less", {{kOrder, kNumber, "0", "5", "5002"}}, {"5001"}},
      {"long less or equal", {{kOrder, kNumber, "0", "6", "5002"}}, {"5001", "5002"}},
      {"date equals", {{kOrder, kDate, "0", "1", "18-03-2024"}}, {"5002"}},
      {"date less, in time order", {{kOrder, kDate, "0", "5", "01-04-2024"}}, {"5001", "5002"}},
      {"time with the user's separator",
       {{kOrder, kEntered, "0", "3", "04-04-2024 12.00.00"}},
       {"5004"}},
      {"time with colons", {{kOrder, kEntered, "0", "1", "02-04-2024 11:40:00"}}, {"5003"}},
      {"time is empty", {{kOrder, kEntered, "0", "7", ""}}, {"5002"}},
      {"time is not empty, \"0\" as written",
       {{kOrder, kEntered, "0", "8", "0"}},
       {"5001", "5003", "5004"}},
      {"enumeration constant after a blank", {{kOrder, kStatus, "0", "1", " 1"}}, {"5003", "5004"}},
      {"enumeration by number, not by text", {{kOrder, kStatus, "0", "4", " 2"}}, {"5001", "5002"}},
      {"quoted text of a reference",
       {{kCustomer, 1, "0", "1", "'Alder Quay Chandlery'"}},
       {"5001", "5002"}},
      {"quoted text greater", {{kCustomer, 1, "0", "3", "'B'"}}, {"5003", "5004"}},
      {"a doubled quote is one",
       {{kCustomer, 1, "0", "2", "'O''Neil'"}},
       {"5001", "5002", "5003", "5004"}},
      {"text of an upper-case domain", {{kOrder, kAddress, "0", "2", "'MAIN'"}}, {"5002"}},
      {"a right-adjusted text without its blanks",
       {{kOrder, kAddress, "0", "1", "'  WH'"}},
       {"5002"}},
      {"the current user", {{kOrder, kTakenBy, "0", "9", ""}}, {"5001", "5002", "5004"}},
      {"or between conditions of a field",
       {{kOrder, kNumber, "0", "1", "5001"}, {kOrder, kNumber, "2", "1", "5003"}},
       {"5001", "5003"}},
      {"and binds before or",
       {{kOrder, kNumber, "0", "1", "5001"},
        {kOrder, kNumber, "2", "3", "5002"},
        {kOrder, kNumber, "1", "5", "5004"}},
       {"5001", "5003"}},
      {"and between fields",
       {{kOrder, kNumber, "0", "3", "5001"}, {kOrder, kStatus, "0", "1", " 1"}},
       {"5003", "5004"}},
      {"a repeating table keeps the orders with a line left",
       {{kLines, 2, "0", "3", "50"}},
       {"5003", "5004"}},
      {"a decimal comma", {{kLines, 2, "0", "3", "50,5"}}, {"5003", "5004"}},
      {"a table below the lines", {{kItem, 1, "0", "1", "'Mooring rope 12 mm'"}}, {"5001", "5004"}},
      {"a cell's value without a workbook restricts nothing",
       {{kOrder, kNumber, "0", "1", "QarnFiltersOnThisCell0|5001", 2}},
       {"5001", "5002", "5003", "5004"}},
  };
  // Every case replaces the filters, and a readable filter must leave the message empty.
  for (const Case& c : cases) {
    Store(c.rows);
    std::string message;
    EXPECT_EQ(RequestOrders(&message), c.selected) << c.what;
    EXPECT_EQ(message, "") << c.what;
  }
}

TEST_F(ErpFiltersTest, AStoredFilterTheErpCannotReadSelectsNothingAndSaysWhy) {
  const struct {
    Row row;
    const char* said;
  } cases[] = {
      {{kOrder, kNumber, "0", "10", "5002"}, "operator the ERP does not know"},
      {{kOrder, kNumber, "0", "x", "5002"}, "operator the ERP does not know"},
      {{kOrder, kNumber, "3", "1", "5002"}, "joiner the ERP does not know"},
      {{kOrder, kNumber, "0", "1", "1,5"}, "no long value"},
      {{kOrder, kNumber, "0", "1", ""}, "no long value"},
      {{kOrder, kDate, "0", "1", "2024-03-04"}, "no date value"},
      {{kOrder, kDate, "0", "1", "31-02-2024"}, "no date value"},
      {{kOrder, kEntered, "0", "1", "04-04-2024 12:00"}, "no time value"},
      {{kOrder, kEntered, "0", "1", "04-04-2024 12:00.00"}, "no time value"},
      {{kCustomer, 1, "0", "1", "Alder"}, "no string value"},
      {{kCustomer, 1, "0", "1", "'O'Neil'"}, "no string value"},
      {{kOrder, kStatus, "0", "1", " 7"}, "no enum value"},
      {{kOrder, kDate, "0", "9", ""}, "current user"},
      {{kOrder, 7, "0", "1", "1"}, "text field"},
      {{kOrder, 99, "0", "1", "5002"}, "no longer maps"},
      {{kOrder, kNumber, "0", "1", "Sheet1!$B$2", 2}, "names no filter cell"},
      {{kOrder, kNumber, "0", "1", "5002", 3}, "value kind the ERP does not know"},
  };
  for (const auto& c : cases) {
    // A readable first row on TakenBy comes first, so the empty result is owed to the second row
    // and not to a lack of filters; "10", "x", joiner "3" and value kind 3 are codes outside the
    // known ones.
    Store({{kOrder, kTakenBy, "0", "3", "0"}, c.row});
    std::string message;
    EXPECT_THAT(RequestOrders(&message), IsEmpty()) << c.said;
    EXPECT_THAT(message, ::testing::HasSubstr(c.said)) << c.row.filter;
  }
}

// A retrieve's filter cell gives its value; an empty cell restricts nothing; a value that is not of
// the field's domain is the ERP's message.
TEST_F(ErpFiltersTest, ARetrieveTakesTheValueOfTheFilterCell) {
  // The status filter takes cell 3 with "open" as its stored text, and the number filter >5001 on
  // its own keeps three orders.
  Store({{kOrder, kStatus, "0", "1", "QarnFiltersOnThisCell3|open", 2},
         {kOrder, kNumber, "0", "3", "5001"}});
  // A key of "@" plus the template name fetches the template's retrieve rather than a stored
  // request.
  const std::string key = "@" + kOrders;
  ObjectRef query = QueryManager();
  // "Open" narrows the result to two orders, while an empty cell or no entries at all leave the
  // three kept by the number filter.
  EXPECT_EQ(FetchAll(query, key, "", {"QarnFiltersOnThisCell3|Open"}).records.size(), 2u);
  EXPECT_EQ(FetchAll(query, key, "", {"QarnFiltersOnThisCell3|"}).records.size(), 3u);
  EXPECT_EQ(FetchAll(query, key, "", {}).records.size(), 3u);
  const auto refused = FetchAll(query, key, "", {"QarnFiltersOnThisCell3|Lost"});
  EXPECT_THAT(refused.records, IsEmpty());
  EXPECT_EQ(refused.message,
            "The value of the filter cell QarnFiltersOnThisCell3 cannot be read: "
            "\"Lost\".");
}

// What the generator's request, a retrieve and the test run get from one set of stored filters:
// the same records with the same lines, or the same message.
TEST_F(ErpFiltersTest, TheGeneratorTheRetrieveAndTheTestRunSelectAlike) {
  // Line quantity above 50: order 5003 is kept with its line of 120, and its line of 12 is
  // dropped.
  Store({{kLines, 2, "0", "3", "50"}});
  ObjectRef query = QueryManager();
  const auto request = FetchAll(query, std::string(kDemoOrderRequest));
  const auto retrieve = FetchAll(query, "@" + kOrders);
  EXPECT_EQ(request.records, retrieve.records);
  ASSERT_EQ(request.records.size(), 2u);
  EXPECT_THAT(request.records[0], ::testing::Contains("OrderNumber=5003"));
  EXPECT_THAT(request.records[0], ::testing::Contains("Quantity=120"));
  EXPECT_THAT(request.records[0], ::testing::Not(::testing::Contains("Quantity=12")))
      << "the lines the filter does not select are not sent";

  // Builds the test run by hand: context through dispatch 122, then dispatch 111 with the
  // template, its main table and twelve empty strings, returning the process message.
  const auto testRun = [&] {
    ObjectRef manager =
        m->classes().CreateObject(std::string(ClassInfo(ProcedureClass::TemplateManager).clsid));
    std::vector<Variant> context{Variant(std::string(kDemoContextString))};
    manager->InvokeId(122, context);
    std::vector<Variant> args{Variant(kOrders), Variant("SAORDHDR")};
    for (int i = 0; i < 12; ++i) args.emplace_back("");
    return CStr(CallByName(manager->InvokeId(111, args).AsObject(), "getErrMessProcess"));
  };
  EXPECT_EQ(testRun(), "");
  // The highest request key, compared as a number so that "10" ranks above "9", is the request the
  // test run just made.
  auto made = erp.database().Prepare(
      "SELECT count(*) FROM request_records WHERE request_key = (SELECT max(CAST(request_key AS "
      "INTEGER)) FROM record_requests)");
  ASSERT_TRUE(made.Step());
  EXPECT_EQ(made.Int(0), 2);

  // "fifty" cannot be read as a quantity, so all three paths must give the same message, and that
  // message quotes the value.
  Store({{kLines, 2, "0", "3", "fifty"}});
  const std::string message = FetchAll(query, std::string(kDemoOrderRequest)).message;
  EXPECT_THAT(message, ::testing::HasSubstr("\"fifty\""));
  EXPECT_EQ(FetchAll(query, "@" + kOrders).message, message);
  EXPECT_EQ(testRun(), message);
}

// A request of 100,000 records is selected at its first batch and paged: the later batches read no
// selection again, and the selection goes with the last batch or with its procedure object.
TEST_F(ErpFiltersTest, ALargeRequestIsSelectedOnceAndDroppedAtItsEnd) {
  auto& db = erp.database();
  // Record ids 5 to 100004 follow the four demo customers; their numbers, id + 10000, run from
  // 10005 up, so the filter >10004 keeps all 100,000.
  constexpr std::int64_t kRecords = 100000;
  // A template of the customers' numbers alone, with a filter on them.
  db.Execute(
      "INSERT INTO templates (name, host_kind, main_table) VALUES ('Numbers.xlt', 2, 'SACUSCUS')");
  db.Execute(
      "INSERT INTO template_groups (template, group_id, qarn_table, repeating) VALUES "
      "('Numbers.xlt', 1, 'SACUSCUS', 3)");
  db.Execute(
      "INSERT INTO template_properties (template, group_id, sequence, reference, qarn_column) "
      "VALUES ('Numbers.xlt', 1, 1, 'CustomerNumber', 'SACUSCUSCUSTNO')");
  db.Execute("INSERT INTO record_requests (request_key, template) VALUES ('big', 'Numbers.xlt')");
  db.Execute("WITH RECURSIVE n(i) AS (SELECT 5 UNION ALL SELECT i + 1 FROM n WHERE i < " +
             std::to_string(kRecords + 4) +
             ") INSERT INTO records (table_code, record_id) SELECT 'SACUSCUS', i FROM n");
  db.Execute(
      "INSERT INTO record_values (table_code, record_id, field, value) SELECT 'SACUSCUS', "
      "record_id, 'SACUSCUSCUSTNO', CAST(record_id + 10000 AS TEXT) FROM records WHERE "
      "table_code = 'SACUSCUS' AND record_id > 4");
  db.Execute(
      "INSERT INTO request_records (request_key, position, record_id) SELECT 'big', record_id, "
      "record_id FROM records WHERE table_code = 'SACUSCUS' AND record_id > 4");
  Store({{1, 1, "0", "3", "10004"}}, "Numbers.xlt");
  // At 1000 records a batch the request needs exactly 100 batches.
  erp.server().SetRecordsPerBatch(1000);

  ObjectRef query = QueryManager();
  // Counting only, so the 100,000 records are paged without being kept in memory.
  const auto fetched = FetchAll(query, "big", "", {}, true);
  EXPECT_EQ(fetched.batches, 100);
  EXPECT_EQ(fetched.count, kRecords);
  // The selection ran once for all 100 batches, and nothing is left kept after the last one.
  EXPECT_EQ(erp.server().RequestSelections(), 1);
  EXPECT_EQ(erp.server().KeptContinuations(), 0u);

  // A request left after its first batch: its selection goes with the object's reset.
  erp.server().SetRecordsPerBatch(10);
  std::vector<Variant> args{Variant("big"), Variant(""), Variant(""), Variant::Nothing()};
  const Variant first = query->InvokeId(107, args);
  const std::string next = CStr(CallByName(first.AsObject(), "getIotreefile"));
  EXPECT_EQ(erp.server().KeptContinuations(), 1u);
  std::vector<Variant> none;
  // The object's reset drops the kept selection, so continuing from the saved token afterwards
  // fails.
  query->InvokeId(ClassInfo(ProcedureClass::QueryManager).reset, none);
  EXPECT_EQ(erp.server().KeptContinuations(), 0u);
  std::vector<Variant> again{Variant("big"), Variant(""), Variant(next), Variant::Nothing()};
  EXPECT_ANY_THROW(query->InvokeId(107, again));
}

}  // namespace
}  // namespace erpsim
