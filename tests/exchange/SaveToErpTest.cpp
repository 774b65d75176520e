// The workbook save's two ERP calls against the simulated ERP: the template's definition read, the
// record lists sent and the ERP's refusals handed back, and what the ERP makes of the records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "erp/DIVereve.h"
#include "erpsim/DemoCompany.h"
#include "exchange/QarnDataStorage.h"
#include "platform/automation/Conversions.h"
#include "platform/bridge/BridgeClasses.h"
#include "platform/forms/MsgBox.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"
#include "tests/exchange/SentRecordLists.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"

namespace exchange::QarnDataStorage {
namespace {

namespace automation = platform::automation;
namespace forms = platform::forms;
using erpsim::Fault;
using platform::bridge::ProcedureClass;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Title of the boxes the save code raises for its own errors, such as Overflow or Subscript out of
// range.
constexpr std::string_view kCaption = "Creating document(s)...";
// Title used when the failure comes from the bridge, as Fault::Bridge produces.
constexpr std::string_view kBridgeTitle = "ERP error";
// Procedure number under which SaveRecords calls appear in the ERP log.
constexpr long kSaveRecords = 133;

class SaveToErpTest : public ::testing::Test {
 protected:
  // Resources and language libraries are installed before the process starts. The ERP session is
  // opened up front, and the log is cleared so each test sees only its own calls in erp.Lines().
  SaveToErpTest() {
    platform::resources::Install(machine());
    test.InstallLanguageLibraries();
    process = machine().StartProcess({.exeName = "Cellbarrow", .title = "Cellbarrow"});
    erp::DIVereve::EnsureErpSession(*process);
    erp.log().Clear();
  }

  platform::system::Machine& machine() { return test.machine(); }

  bool Definition(std::string name, TemplateDefinition& definition) {
    return GetTemplateDefinition(*process, name, definition);
  }
  // The fixture's messages and records receive the ERP's refusals; 40 is the default for the
  // length the caller counted.
  bool Send(const RecordArrays& arrays, std::int32_t longest = 40,
            std::string name = std::string(erpsim::kDemoExcelTemplate)) {
    return SendRecordsToErp(*process, name, longest, arrays, messages, records);
  }

  // The input-list rows of the one SaveRecords call, by list class.
  std::map<std::string, std::vector<std::string>> SentLists() { return SentRecordLists(erp.log()); }

  // Every value of the ERP's business records, one "table record field=value" line each.
  std::vector<std::string> StoredValues() {
    auto query = erp.database().Prepare(
        "SELECT table_code, record_id, field, value FROM record_values ORDER BY 1, 2, 3");
    std::vector<std::string> lines;
    while (query.Step())
      lines.push_back(query.Text(0) + " " + query.Text(1) + " " + query.Text(2) + "=" +
                      query.Text(3));
    return lines;
  }
  // A field of the customer with that number; "-" when there is no such customer or value.
  std::string Customer(const std::string& number, const std::string& field) {
    return StoredCustomerValue(erp.database(), number, field);
  }

  testing_support::TestMachine test;
  testing_support::ErpFixture erp{machine()};
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(machine());
  std::shared_ptr<platform::system::Process> process;
  std::vector<std::string> messages;
  std::vector<std::int32_t> records;
};

// One group of customers: the given fields, their values field-major, the destroy flags per value.
RecordArrays Customers(std::vector<std::string> references, std::vector<std::string> values,
                       std::vector<bool> destroy = {}) {
  // The record count is values divided by fields, and the destroy list is one longer than the
  // values. Example: 2 fields and 4 values give 2 records and 5 flags, the last false.
  const auto fields = static_cast<std::int32_t>(references.size());
  const auto count = static_cast<std::int32_t>(values.size()) / fields;
  destroy.resize(values.size() + 1, false);
  return {{fields}, {count}, std::move(references), std::move(values), std::move(destroy)};
}

TEST_F(SaveToErpTest, TheDemoDefinitionComesRowByRowThroughOneProcedureObject) {
  TemplateDefinition definition;
  ASSERT_TRUE(Definition(std::string(erpsim::kDemoExcelTemplate), definition));

  EXPECT_THAT(
      definition.references,
      ElementsAre("CustomerNumber", "CustomerName", "CustomerGroup", "SalesEmployee", "OrderNumber",
                  "OrderDate", "LineItem", "LineQuantity", "ItemCode", "ItemPrice"));
  EXPECT_THAT(definition.referenceTypes, ElementsAre(0, 0, 0, 0, 0, 7, 0, 0, 0, 0));
  EXPECT_THAT(definition.repeating, ElementsAre("3", "3", "3", "3", "3", "3", "3", "3", "3", "3"));
  EXPECT_THAT(definition.groups, ElementsAre(1, 1, 1, 2, 3, 3, 4, 4, 5, 5));
  EXPECT_THAT(definition.directions, ElementsAre("3", "3", "1", "1", "1", "1", "1", "1", "1", "1"));
  EXPECT_THAT(definition.keyFlags, ElementsAre(1, 0, 0, 0, 1, 0, 0, 0, 1, 0));
  EXPECT_THAT(definition.groupByFlags, ElementsAre(0, 0, 1, 0, 0, 0, 0, 0, 0, 0));
  // One procedure object serves the whole read: it is created, reset, added as a manager, given
  // the context, called once, has its output released, is reset again and is released.
  EXPECT_THAT(erp.Lines(),
              ElementsAre("create MappingManager#2", "MappingManager#2 reset 104",
                          "addmanager MappingManager#2 -> MappingManager#2'",
                          "MappingManager#2' setcontext 121(\"100/demo/en\")",
                          "MappingManager#2' call 148 ReadTemplateDefinition(\"Customer "
                          "Overview.xlt\")",
                          "MappingManager#2' release output", "MappingManager#2' reset 104",
                          "release MappingManager#2"));
  EXPECT_THAT(user.Boxes(), IsEmpty());
}

TEST_F(SaveToErpTest, ADefinitionThatCannotBeReadEndsUnderItsTitle) {
  struct Case {
    std::string name;
    std::optional<Fault> fault;
    std::string prompt, title;
    int rows = 0;  // stored properties the template is given first
  };
  const Case cases[] = {
      {"", std::nullopt, "Subscript out of range", std::string(kCaption)},
      {"Unknown.xlt", std::nullopt, "Subscript out of range", std::string(kCaption)},
      {std::string(erpsim::kDemoExcelTemplate), Fault::Bridge("no definition"), "no definition",
       std::string(kBridgeTitle)},
      // Stored properties up to 32,768 rows: more than the protocol's counter can walk.
      {std::string(erpsim::kDemoExcelTemplate), std::nullopt, "Overflow", std::string(kCaption),
       32768},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt + " " + c.name);
    // Only the next call 148 fails, so later cases read the definition normally.
    if (c.fault) erp.faults().FailNext(ProcedureClass::MappingManager, 148, *c.fault);
    // The recursive query counts up from the template's current number of properties while i + 1
    // stays below the wanted total. Example: with c existing properties and 32768 wanted, it
    // inserts properties c to 32767, so the template ends with exactly 32768.
    if (c.rows > 0)
      erp.database()
          .Prepare(
              "WITH RECURSIVE n(i) AS (SELECT (SELECT COUNT(*) FROM template_properties WHERE "
              "template = ?1) UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?2) "
              "INSERT INTO template_properties (template, group_id, sequence, reference, "
              "qarn_column) SELECT ?1, 1, 100 + i, 'Extra' || i, 'SACUSCUSNAME' FROM n")
          .Bind(1, c.name)
          .Bind(2, std::int64_t{c.rows})
          .Run();
    user.WillAnswer(forms::vbOK, c.prompt);
    TemplateDefinition definition;
    // Each failure makes the read return false and shows one OK-only box under its case's title.
    EXPECT_FALSE(Definition(c.name, definition));
    EXPECT_EQ(user.Boxes().back().title, c.title);
    EXPECT_EQ(user.Boxes().back().buttonSet, forms::vbOKOnly);
  }
  EXPECT_EQ(user.Boxes().size(), std::size(cases)) << "one box each, nothing more";
}

TEST_F(SaveToErpTest, ValuesGoWithTheirLineFeedsEncodedAndNothingElseTouched) {
  // Two groups: 2 fields by 3 records, then 1 field by 1 record. That gives 3 references and 2*3 +
  // 1 = 7 values, field-major: three customer numbers, three names, then " 1004 ". There are 8
  // destroy flags, and flags 1 and 4 belong to the second record, customer 1002.
  const RecordArrays arrays{{2, 1},
                            {3, 1},
                            {"CustomerNumber", "CustomerName", "CustomerNumber"},
                            {"1001", "1002", "1003", "a\nb", "a\n\nb", "a\r\nb", " 1004 "},
                            {false, true, false, false, true, false, false, false}};
  ASSERT_TRUE(Send(arrays, 3));

  const auto lists = SentLists();
  EXPECT_THAT(lists.at("InputList_tnumberoffields"), ElementsAre("2", "1"));
  EXPECT_THAT(lists.at("InputList_tnumberofrecords"), ElementsAre("3", "1"));
  EXPECT_THAT(lists.at("InputList_treferences"),
              ElementsAre("CustomerNumber", "CustomerName", "CustomerNumber"));
  EXPECT_THAT(lists.at("InputList_tqarnvalue"),
              ElementsAre("1001", "1002", "1003", "a*|#b", "a*|#*|#b", "a\r*|#b", " 1004 "));
  EXPECT_THAT(lists.at("InputList_tdestroy"),
              ElementsAre("0", "-1", "0", "0", "-1", "0", "0", "0"));
  const auto call = erp.log().CallsOf(ProcedureClass::MappingManager, kSaveRecords).at(0);
  EXPECT_EQ(automation::CStr(call.arguments[0].value), erpsim::kDemoExcelTemplate);
  EXPECT_EQ(automation::CLng(call.arguments[1].value), 3) << "the length as counted by the caller";
  // The ERP read the line feeds back, and deleted the customer whose record is flagged.
  EXPECT_EQ(Customer("1001", "NAME"), "a\nb");
  EXPECT_EQ(Customer("1002", "NAME"), "-");
  EXPECT_EQ(Customer("1003", "NAME"), "a\r\nb");
}

TEST_F(SaveToErpTest, TheRefusalsComeBackOnlyWhenThereAreAny) {
  // Prefilled lists show that a send the ERP fully accepts leaves them as they were.
  messages = {"kept"};
  records = {7};
  ASSERT_TRUE(Send(Customers({"CustomerNumber", "CustomerName"}, {"1001", "Alder Quay"})));
  EXPECT_THAT(messages, ElementsAre("kept"));
  EXPECT_THAT(records, ElementsAre(7));

  // Customer numbers "1002" and "abc", then their names. Only "abc" is refused, and record 2 is
  // its value position 1 plus one.
  ASSERT_TRUE(Send(
      Customers({"CustomerNumber", "CustomerName"}, {"1002", "abc", "Brightwater", "Nobody"})));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_THAT(messages[0], ::testing::HasSubstr("\"abc\""));
  EXPECT_THAT(records, ElementsAre(2)) << "the record's first value position plus one";
  EXPECT_THAT(user.Boxes(), IsEmpty()) << "refused records are not shown here";
}

TEST_F(SaveToErpTest, TheErpWritesWhatTheTemplateLetsItWriteAndNothingElse) {
  struct Case {
    std::string what;
    RecordArrays arrays;
    std::vector<std::int32_t> refused;
    std::vector<std::string> changed;  // lines of StoredValues that differ, before then after
    std::string templateName = std::string(erpsim::kDemoExcelTemplate);
  };
  const Case cases[] = {
      {"a changed name",
       Customers({"CustomerNumber", "CustomerName"}, {"1002", "Brightwater Ltd"}),
       {},
       {"SACUSCUS 2 SACUSCUSNAME=Brightwater Marine Supply",
        "SACUSCUS 2 SACUSCUSNAME=Brightwater Ltd"}},
      {"a read-only field",
       Customers({"CustomerNumber", "CustomerGroup"}, {"1002", "Export"}),
       {},
       {}},
      {"a new key without its mandatory name",
       Customers({"CustomerNumber", "CustomerName"}, {"1005", ""}),
       {1},
       {}},
      {"a new key",
       Customers({"CustomerNumber", "CustomerName"}, {"1005", "Heron Bay Sails"}),
       {},
       {"SACUSCUS 5 SACUSCUSCUSTNO=1005", "SACUSCUS 5 SACUSCUSNAME=Heron Bay Sails"}},
      {"a destroy flag",
       Customers({"CustomerNumber", "CustomerName"}, {"1004", "Gullstone Harbour Stores"},
                 {false, true}),
       {},
       {"SACUSCUS 4 SACUSCUSCUSTNO=1004", "SACUSCUS 4 SACUSCUSEMPNO=2",
        "SACUSCUS 4 SACUSCUSGROUP=1", "SACUSCUS 4 SACUSCUSLIMIT=2500",
        "SACUSCUS 4 SACUSCUSNAME=Gullstone Harbour Stores", "SACUSCUS 4 SACUSCUSNOTES=0",
        "SACUSCUS 4 SACUSCUSSINCE=2023-02-14"}},
      {"a destroy flag on no record",
       Customers({"CustomerNumber", "CustomerName"}, {"1009", "Nobody"}, {true, false}),
       {1},
       {}},
      {"a long that is no number",
       Customers({"CustomerNumber", "CustomerName"}, {"abc", "Nobody"}),
       {1},
       {}},
      {"a reference the template lacks",
       Customers({"CustomerNumber", "Limit"}, {"1001", "1002", "1", "2"}),
       {1, 2},
       {}},
      {"a template the ERP does not keep",
       Customers({"CustomerNumber", "CustomerName"}, {"1001", "Alder"}),
       {1},
       {},
       "Unknown.xlt"},
      {"a new key sent twice: added, then found and changed",
       Customers({"CustomerNumber", "CustomerName"},
                 {"1006", "1006", "Heron Bay Sails", "Heron Bay Yachts"}),
       {},
       {"SACUSCUS 6 SACUSCUSCUSTNO=1006", "SACUSCUS 6 SACUSCUSNAME=Heron Bay Yachts"}},
      {"a record destroyed twice: the second is not found",
       Customers({"CustomerNumber", "CustomerName"},
                 {"1006", "1006", "Heron Bay Yachts", "Heron Bay Yachts"},
                 {true, true, false, false}),
       {2},
       {"SACUSCUS 6 SACUSCUSCUSTNO=1006", "SACUSCUS 6 SACUSCUSNAME=Heron Bay Yachts"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case is measured against the database as the previous case left it, so cases that
    // depend on an earlier one (the new key sent twice, then destroyed twice) must stay in this
    // order.
    const auto before = StoredValues();
    messages.clear();
    records.clear();
    ASSERT_TRUE(Send(c.arrays, 40, c.templateName));
    EXPECT_EQ(records, c.refused);
    EXPECT_EQ(messages.size(), c.refused.size());
    const auto after = StoredValues();
    std::vector<std::string> changed;
    // The symmetric difference holds each removed line and each added line, so a changed value
    // shows as its old line and its new line; both sides are sorted to compare.
    std::set_symmetric_difference(before.begin(), before.end(), after.begin(), after.end(),
                                  std::back_inserter(changed));
    std::vector<std::string> expected = c.changed;
    std::sort(expected.begin(), expected.end());
    std::sort(changed.begin(), changed.end());
    EXPECT_EQ(changed, expected);
  }
}

// Record ids count per table: the orders' request also holds a record 4, which stays.
TEST_F(SaveToErpTest, ADestroyedRecordLeavesTheRequestsOfItsTableOnly) {
  // Lists a request's record ids in the order the request keeps them.
  const auto requested = [&](std::string_view key) {
    auto query = erp.database().Prepare(
        "SELECT record_id FROM request_records WHERE request_key = ? ORDER BY position");
    query.Bind(1, key);
    std::vector<std::int64_t> ids;
    while (query.Step()) ids.push_back(query.Int(0));
    return ids;
  };
  ASSERT_TRUE(
      Send(Customers({"CustomerNumber", "CustomerName"}, {"1004", "Gullstone"}, {true, false})));
  EXPECT_THAT(records, IsEmpty());
  // Destroying customer 1004 takes id 4 out of the customers' request only; the orders' request,
  // whose ids count separately, keeps its own 4.
  EXPECT_THAT(requested(erpsim::kDemoCustomerRequest), ElementsAre(1, 2, 3));
  EXPECT_THAT(requested(erpsim::kDemoOrderRequest), ElementsAre(1, 2, 3, 4));
}

TEST_F(SaveToErpTest, ListsTheProtocolCannotCountStopBeforeAnythingIsSent) {
  // One field with 32767 values is stopped with Overflow before any procedure object is made,
  // while 32766 values go through, so the limit lies between the two.
  const std::vector<std::string> values(32767, "x");
  user.WillAnswer(forms::vbOK, "Overflow");
  EXPECT_FALSE(Send(Customers({"CustomerName"}, values)));
  EXPECT_EQ(user.Boxes().at(0).title, kCaption);
  EXPECT_THAT(erp.log().CallsOf(ProcedureClass::MappingManager, kSaveRecords), IsEmpty());
  EXPECT_THAT(erp.Lines(), IsEmpty()) << "no procedure object made";

  const std::vector<std::string> fits(32766, "x");
  EXPECT_TRUE(Send(Customers({"CustomerName"}, fits)));
}

TEST_F(SaveToErpTest, AFailedSendingIsShownUnderItsTitleOnce) {
  struct Case {
    Fault fault;
    std::string title;
  };
  // A bridge fault is shown under the ERP's title, and any other error, here 440, under the save's
  // caption.
  const Case cases[] = {
      {Fault::Bridge("the ERP is down", "JAVA.lang.Error"), std::string(kBridgeTitle)},
      {Fault::Other(440, "the bridge broke"), std::string(kCaption)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    erp.faults().FailNext(ProcedureClass::MappingManager, kSaveRecords, c.fault);
    user.WillAnswer(forms::vbOK, c.fault.description);
    // The refusal list prefilled with "kept" must survive a failed send unchanged.
    messages = {"kept"};
    EXPECT_FALSE(Send(Customers({"CustomerNumber", "CustomerName"}, {"1001", "x"})));
    EXPECT_EQ(user.Boxes().back().title, c.title);
    EXPECT_THAT(messages, ElementsAre("kept"));
  }
  EXPECT_EQ(user.Boxes().size(), 2u);
  // Customer 1001 keeps its stored name, so neither failed send wrote anything.
  EXPECT_EQ(Customer("1001", "NAME"), "Alder Quay Chandlery");
}

}  // namespace
}  // namespace exchange::QarnDataStorage
