// The simulated ERP answers a request in time linear in what it sends: references and related
// rows found through the values' index, each record walked and each value read once per request,
// statements kept per connection. These tests hold what that must not change, and what it adds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "erpsim/DemoCompany.h"
#include "erpsim/Server.h"
#include "erpsim/StatementCache.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "tests/erpsim/RecordBatches.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/TestMachine.h"

namespace erpsim {
namespace {

using platform::automation::CallByName;
using platform::automation::CallKind;
using platform::automation::CStr;
using platform::automation::ObjectRef;
using platform::automation::Variant;
using ::testing::ElementsAre;

class RetrieveCostErp : public ::testing::Test {
 protected:
  batches::Fetched FetchAll(const std::string& key) {
    return batches::FetchAll(m->classes(), batches::QueryManager(m->classes()), key);
  }

  testing_support::TestMachine m;
  testing_support::ErpFixture erp{m.machine()};
};

// Every way a group reaches records: a reference whose table's first key field holds the key for
// several records (an address's key is customer and code), related rows below a reference (the
// customer's addresses, shared by the orders of one customer) and a related table linked by two
// fields (the delivery address: customer and code), which reaches nothing for an order without a
// code.
TEST_F(RetrieveCostErp, EveryGroupReachesWhatItsConditionNames) {
  auto& db = erp.database();
  db.Execute(
      "INSERT INTO templates (name, host_kind, main_table) VALUES ('Walk.xlt', 2, 'SAORDHDR')");
  db.Execute(
      "INSERT INTO template_groups (template, group_id, qarn_table, parent_group, condition, "
      "repeating) VALUES ('Walk.xlt', 1, 'SAORDHDR', 0, '', 3), "
      "('Walk.xlt', 2, 'SACUSCUS', 1, 'SAORDHDRCUSTNO refers to SACUSCUS', 3), "
      "('Walk.xlt', 3, 'SACUSADR', 2, 'SACUSADR by customer', 3), "
      "('Walk.xlt', 4, 'SACUSADR', 1, 'SACUSADR by delivery address', 3), "
      "('Walk.xlt', 5, 'SACUSADR', 1, 'SAORDHDRCUSTNO refers to SACUSADR', 3)");
  db.Execute(
      "INSERT INTO template_properties (template, group_id, sequence, reference, qarn_column) "
      "VALUES ('Walk.xlt', 1, 1, 'Order', 'SAORDHDRORDERNO'), "
      "('Walk.xlt', 2, 1, 'Customer', 'SACUSCUSNAME'), "
      "('Walk.xlt', 3, 1, 'Street', 'SACUSADRSTREET'), "
      "('Walk.xlt', 4, 1, 'Delivery', 'SACUSADRSTREET'), "
      "('Walk.xlt', 5, 1, 'City', 'SACUSADRCITY')");
  db.Execute(
      "DELETE FROM record_values WHERE table_code = 'SAORDHDR' AND field = 'SAORDHDRADRCODE' "
      "AND record_id = 4");

  const auto fetched = FetchAll("@Walk.xlt");
  ASSERT_EQ(fetched.message, "");
  EXPECT_THAT(
      fetched.records,
      ElementsAre(ElementsAre("Order=5001", "Customer=Alder Quay Chandlery",
                              "Street=12 Quay Street", "Street=Unit 4, Dock Road",
                              "Delivery=12 Quay Street", "City=Porthaven", "City=Porthaven"),
                  ElementsAre("Order=5002", "Customer=Alder Quay Chandlery",
                              "Street=12 Quay Street", "Street=Unit 4, Dock Road",
                              "Delivery=Unit 4, Dock Road", "City=Porthaven", "City=Porthaven"),
                  ElementsAre("Order=5003", "Customer=Brightwater Marine Supply",
                              "Street=88 Riverside", "Delivery=88 Riverside", "City=Eastmouth"),
                  ElementsAre("Order=5004", "Customer=Fenwick Boatyard", "Street=Havnegade 3",
                              "City=Lindholm")));
}

// A request is read once, at its first batch: the later batches send what it read then, and
// agree with the counts of repeating values the first batch announced.
TEST_F(RetrieveCostErp, LaterBatchesSendWhatTheFirstBatchRead) {
  erp.server().SetRecordsPerBatch(2);
  ObjectRef query = batches::QueryManager(m->classes());
  const std::string key(kDemoOrderRequest);
  std::vector<Variant> first{Variant(key), Variant(""), Variant(""), Variant::Nothing()};
  const Variant answer = query->InvokeId(107, first);
  erp.database().Execute(
      "UPDATE record_values SET value = '9999' WHERE table_code = 'SAORDHDR' AND record_id = 3 "
      "AND field = 'SAORDHDRORDERNO'");
  erp.database().Execute("DELETE FROM records WHERE table_code = 'SAORDHDR' AND record_id = 4");
  std::vector<Variant> second{Variant(key), Variant(""),
                              CallByName(answer.AsObject(), "getIotreefile"), Variant::Nothing()};
  const ObjectRef tree =
      CallByName(query->InvokeId(107, second).AsObject(), "getBatchtree").AsObject();
  std::vector<std::string> numbers;
  for (std::int32_t r = 0; r < 2; ++r) {
    std::vector<Variant> at{Variant(r)}, field{Variant(std::int32_t{0})};
    const ObjectRef record = CallByName(tree, "getRecordAt", CallKind::Method, at).AsObject();
    numbers.push_back(CStr(CallByName(
        CallByName(record, "getFieldAt", CallKind::Method, field).AsObject(), "getValue")));
  }
  EXPECT_THAT(numbers, ElementsAre("5003", "5004"));
  EXPECT_EQ(erp.server().RequestSelections(), 1);
}

// Kept statements read what the database holds at each use: a text, the current company's
// context and an enumeration's constants changed between two calls are answered as changed.
TEST_F(RetrieveCostErp, KeptStatementsAnswerWhatTheDatabaseHoldsNow) {
  ObjectRef query = batches::QueryManager(m->classes());
  const auto lines = [&] {
    std::vector<Variant> number{Variant("3")};
    const ObjectRef texts =
        CallByName(query->InvokeId(112, number).AsObject(), "getOtextarray").AsObject();
    return CStr(CallByName(texts, "sizeString"));
  };
  EXPECT_EQ(lines(), "1");
  erp.database().Execute("INSERT INTO erp_texts (number, line, text) VALUES (3, 2, 'Ring first.')");
  EXPECT_EQ(lines(), "2");

  erp.database().Execute(
      "UPDATE companies SET context_string = '100/night/en' WHERE is_current = 1");
  EXPECT_ANY_THROW(lines()) << "the old context no longer holds";

  StatementCache& statements = erp.server().statements();
  const std::size_t kept = statements.size();
  const FieldDomain status{"SAORDHDRSTATUS", "enum", 0};
  EXPECT_EQ(AcceptedValue(statements, status, "Held"), std::nullopt);
  erp.database().Execute(
      "INSERT INTO domain_constants (domain, position, value, text) "
      "SELECT domain, 9, 9, 'Held' FROM fields WHERE name = 'SAORDHDRSTATUS'");
  EXPECT_EQ(AcceptedValue(statements, status, "held"), "9");
  EXPECT_EQ(statements.size(), kept + 1) << "one statement, kept";
}

}  // namespace
}  // namespace erpsim
