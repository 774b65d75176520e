// The record request both the workbook server and the generator run, through a test caller: on a
// scripted query object for the shapes of batches and values, and on the simulated ERP for the
// protocol and the demo request.
#include "exchange/records/RecordRequest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "erp/DIVereve.h"
#include "erpsim/BatchTree.h"
#include "exchange/records/RepeatingBlocks.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/bridge/BridgeClasses.h"
#include "platform/bridge/OutputObject.h"
#include "tests/exchange/records/RecordsFixture.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/Errors.h"

namespace exchange::records {
namespace {

namespace automation = platform::automation;
namespace bridge = platform::bridge;
using automation::CallKind;
using automation::Date;
using automation::Variant;
using erpsim::RepeatingField;
using erpsim::SentField;
using ::testing::ElementsAre;
using testing_support::ErrorNumberOf;

// Stands in for the ERP's query object: answers its batches in order and texts by number, and
// records what it is asked.
class ScriptedQueryManager : public automation::DispatchObject {
 public:
  // One scripted answer: the records, each a list of SentField, go into the batch tree with the
  // repeating-block entries, and continuation is returned as getIotreefile.
  struct Batch {
    std::vector<std::vector<SentField>> records;
    std::vector<RepeatingField> repeating;
    std::string continuation;
  };
  // The n-th call to member 107 gets batches[n - 1]; .at throws if more batches are asked for than
  // were scripted.
  std::vector<Batch> batches;
  // ERP texts by number. operator[] gives an empty list for a number with no entry, so such a text
  // comes back empty.
  std::map<std::string, std::vector<Variant>> texts;
  // The third argument of each member-107 call, in call order.
  std::vector<std::string> continuationsSent;
  std::vector<std::string> textsAsked;
  // Counts calls to the QueryManager class's reset member.
  int resets = 0;

  ScriptedQueryManager() {
    // Member 107 records the continuation it was sent, picks the batch by the call count and
    // answers with an output object holding a message, the batch tree and the next continuation.
    AddMember(107, [this](CallKind, std::span<Variant> args) {
      continuationsSent.push_back(automation::CStr(args[2]));
      const Batch& batch = batches.at(continuationsSent.size() - 1);
      auto result = std::make_shared<bridge::OutputObject>();
      result->Set("getErrmess", "a message nobody reads");
      result->Set("getBatchtree", erpsim::NewBatchTree(batch.records, batch.repeating));
      result->Set("getIotreefile", batch.continuation);
      return Variant(result);
    });
    // Member 112 records the text number it was asked for and returns that number's lines as the
    // getStringAt list of the getOtextarray table.
    AddMember(112, [this](CallKind, std::span<Variant> args) {
      textsAsked.push_back(automation::CStr(args[0]));
      auto result = std::make_shared<bridge::OutputObject>();
      result->AddTable("getOtextarray")
          ->SetList("getStringAt", {"sizeString"}, texts[automation::CStr(args[0])]);
      return Variant(result);
    });
    AddMember(bridge::ClassInfo(bridge::ProcedureClass::QueryManager).reset,
              [this](CallKind, std::span<Variant>) {
                ++resets;
                return Variant();
              });
  }
};

class RecordRequestTest : public RecordsFixture {
 protected:
  std::shared_ptr<platform::system::Process> process = Start("Cellbarrow");
  std::shared_ptr<ScriptedQueryManager> scripted = std::make_shared<ScriptedQueryManager>();
  automation::ObjectRef slot = scripted;
  // The key appears as the first argument of each FetchRecordBatch call in the ERP log.
  RecordRequestCaller caller{.key = "17", .queryText = "", .queryProcedure = slot};
  RecordValues values;
  Variant blocks;

  // Values and blocks are passed by reference and filled across calls. The result is false when
  // checkBatchMessage refuses a batch.
  bool Run() { return RunRecordRequest(*process, caller, values, blocks); }
  // A new request of one batch of one record with the given fields.
  void OneRecord(std::vector<SentField> fields) {
    // A single batch with an empty continuation, so the request fetches once and stops.
    scripted->batches = {{{std::move(fields)}, {}, ""}};
    scripted->continuationsSent.clear();
    slot = scripted;
  }
};

// A value as the runtime shows it under English (United States) settings, with its type.
std::string Shown(const Variant& value) {
  return automation::TypeName(value) + " " + automation::CStr(value);
}

// Field names and type names are trimmed (" Cell ", " long "), but the type is matched with its
// letter case, so "String" and "widget" are passed over. Under the dotted settings "1.5" still
// gives 1.5, so an ERP number is not read with the user's decimal separator.
TEST_F(RecordRequestTest, EveryFieldTypeBecomesItsTypedValue) {
  struct Case {
    std::string type, value;
    // Points at the list the field should land in; every other list must stay empty.
    RecordValues::Pair RecordValues::*pair;  // nullptr: the field is passed over
    std::string shown;
  };
  const Case cases[] = {
      {"text", "0", &RecordValues::erpTexts, "String  "},
      {"text", "5", &RecordValues::erpTexts, "String a\nb\n"},
      {"text", "6", &RecordValues::erpTexts, "String "},
      {"date", "no date", &RecordValues::dates, "Date 12:00:00 AM"},
      {"date", "31/12/2003", &RecordValues::dates, "Date 12/31/2003"},
      {"time", "31/12/2003 23:59:59", &RecordValues::times, "Date 12/31/2003 11:59:59 PM"},
      {"double", "1.5", &RecordValues::doubles, "Double 1.5"},
      {"double", "12abc", &RecordValues::doubles, "Double 12"},
      {"double", "abc", &RecordValues::doubles, "Double 0"},
      {"long", " 42 ", &RecordValues::longs, "Long 42"},
      {" long ", "-7", &RecordValues::longs, "Long -7"},
      {"string", "  lead and trail  ", &RecordValues::texts, "String   lead and trail"},
      {"enum", "Open", &RecordValues::texts, "String Open"},
      {"String", "x", nullptr, ""},
      {"widget", "x", nullptr, ""},
  };
  UseDottedSettings();  // "," as the decimal separator, dd.MM.yyyy
  // Text 5 has two lines that need trimming: " a" and "b " become "a\nb\n".
  scripted->texts["5"] = {Variant(" a"), Variant("b ")};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type + " " + c.value);
    values.Clear();
    OneRecord({{c.type, " Cell ", c.value}});
    ASSERT_TRUE(Run());
    // Checks all six lists each time, so a value that lands in the wrong list fails too.
    for (auto pair : {&RecordValues::texts, &RecordValues::longs, &RecordValues::doubles,
                      &RecordValues::dates, &RecordValues::times, &RecordValues::erpTexts}) {
      const RecordValues::Pair& got = values.*pair;
      if (pair != c.pair) {
        EXPECT_TRUE(got.names.empty());
        continue;
      }
      ASSERT_EQ(got.values.size(), 1u);
      EXPECT_EQ(got.names[0], "Cell");
      EXPECT_EQ(Shown(got.values[0]), c.shown);
    }
  }
  EXPECT_THAT(scripted->textsAsked, ElementsAre("5", "6")) << "no ERP text is read for \"0\"";
}

TEST_F(RecordRequestTest, AnErpDateComesInTheUsersOrder) {
  const std::vector<SentField> due{{"date", "Due", "31/12/2003"},
                                   {"time", "Due", "31/12/2003 08:15:00"}};
  OneRecord(due);
  ASSERT_TRUE(Run());
  UseDottedSettings();
  // Values are not cleared between the runs, so each list holds both runs' values, in run order.
  OneRecord(due);
  ASSERT_TRUE(Run());
  std::vector<std::string> shown;
  for (const auto* pair : {&values.dates, &values.times})
    for (const Variant& value : pair->values) shown.push_back(Shown(value));
  EXPECT_THAT(shown, ElementsAre("Date 12/31/2003", "Date 12/31/2003", "Date 12/31/2003 8:15:00 AM",
                                 "Date 12/31/2003 8:15:00 AM"))
      << "under M/d/yyyy, then under dd.MM.yyyy";
}

// A conversion error is raised to the caller and nothing afterwards runs: no reset, and the slot
// still holds the object.
TEST_F(RecordRequestTest, AValueTheConversionRefusesEndsTheRequest) {
  struct Case {
    std::string type, value;
    long error;
  };
  const Case cases[] = {
      {"date", "2003-12-31", automation::err::kInvalidProcedureCall},  // a date without "/"
      {"long", "12abc", automation::err::kTypeMismatch},
      {"long", "", automation::err::kTypeMismatch},
      {"long", "2147483648", automation::err::kOverflow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type + " " + c.value);
    // OneRecord restores the script and the slot on each pass, so every case starts fresh.
    OneRecord({{c.type, "Cell", c.value}});
    EXPECT_EQ(ErrorNumberOf([&] { Run(); }), c.error);
  }
  EXPECT_EQ(scripted->resets, 0) << "the caller's early end: the object is left as it is";
  // The early end does not release the slot.
  EXPECT_EQ(slot, scripted);
}

// The record sends "Mixed" as a string, a long and a string. HandOverToCollection queues the text
// list before the longs, so the takes give a, b and then 5 instead of the sent order.
TEST_F(RecordRequestTest, ANameOfTwoTypesGetsOneQueueTextsFirst) {
  scripted->batches = {
      {{{{"string", "Mixed", "a"}}, {{"long", "Mixed", "5"}}, {{"string", "Mixed", "b"}}}, {}, ""}};
  ASSERT_TRUE(Run());
  PropertyCollectionRef collection;
  HandOverToCollection(values, collection);
  std::vector<std::string> taken;
  for (int i = 0; i < 3; ++i) taken.push_back(TakeNextValue(*process, collection, "mixed"));
  EXPECT_THAT(taken, ElementsAre("a", "b", "5"));
}

// Each batch names the continuation for the next one, and the empty continuation of the third
// batch ends the request. The values and the block entries of all three batches add up.
TEST_F(RecordRequestTest, BatchesFollowTheirContinuationAndBringTheirBlockEntries) {
  scripted->batches = {
      {{{{"string", "Item", "one"}}}, {{" Line ", "x", 3, 7, false}}, "first"},
      {{{{"string", "Item", "two"}}}, {{"Group", "y", 2, 8, true}}, "second"},
      {{{{"string", "Item", "three"}}}, {}, ""},
  };
  int records = 0;
  // Keeps the count from the latest call; after the last record the three text values of all
  // batches are in the list.
  caller.afterRecord = [&](RecordValues& v) { records = static_cast<int>(v.texts.names.size()); };
  // Preset so the test shows the old contents are replaced.
  blocks = Variant("left from before");
  ASSERT_TRUE(Run());
  EXPECT_THAT(scripted->continuationsSent, ElementsAre("", "first", "second"));
  EXPECT_EQ(records, 3) << "called after each record, with its values in the lists";
  EXPECT_EQ(scripted->resets, 1);
  EXPECT_EQ(slot, nullptr) << "released at the normal end";

  // The first dimension holds an entry's five parts (0 to 4) and the second dimension one entry
  // each, so (1, 1) is part 1 of the second entry, "y".
  const RepeatingBlocksTable table(blocks);
  ASSERT_EQ(table.Count(), 2);
  EXPECT_EQ(blocks.AsArray().UBound(1), 4);
  EXPECT_EQ(table.FieldName(0), "Line") << "row 0 trimmed";
  EXPECT_EQ(table.RecordCount(0), 3);
  EXPECT_FALSE(table.IsGroupBy(0));
  EXPECT_EQ(table.FieldName(1), "Group");
  EXPECT_EQ(table.RecordCount(1), 2);
  EXPECT_TRUE(table.IsGroupBy(1));
  EXPECT_EQ(Shown(blocks.AsArray()(1, 1)), "String y") << "the other rows as the bridge sent them";
}

TEST_F(RecordRequestTest, NoBlockEntryLeavesTheTableEmpty) {
  OneRecord({{"string", "Item", "one"}});
  ASSERT_TRUE(Run());
  // With no entry the blocks variant stays Empty, and the table reads as having no entries.
  EXPECT_TRUE(blocks.IsEmpty());
  EXPECT_EQ(RepeatingBlocksTable(blocks).Count(), 0);
}

TEST_F(RecordRequestTest, ACallerThatLooksAtTheMessageCanEndTheRequest) {
  scripted->batches = {{{{{"string", "Item", "one"}}}, {}, "more"}};
  std::vector<std::string> messages;
  // Gets the batch's getErrmess text. Returning false stops the request before the batch is read
  // and without a reset.
  caller.checkBatchMessage = [&](const std::string& message) {
    messages.push_back(message);
    return false;
  };
  EXPECT_FALSE(Run());
  EXPECT_THAT(messages, ElementsAre("a message nobody reads"));
  EXPECT_TRUE(values.texts.names.empty()) << "the batch is not read";
  EXPECT_EQ(scripted->resets, 0);
}

TEST_F(RecordRequestTest, AnErpTextIsItsTrimmedLinesEachEndedByALineFeed) {
  // Each line is trimmed and followed by a line feed, so an empty line becomes an empty line of
  // its own: "first\n\nlast\n".
  scripted->texts["9"] = {Variant("  first  "), Variant(""), Variant("last")};
  std::string number = "9";
  EXPECT_EQ(FetchErpText(slot, number), "first\n\nlast\n");
  // Number 10 has no lines, so its text is empty.
  number = "10";
  EXPECT_EQ(FetchErpText(slot, number), "");
}

// On the simulated ERP.
class RecordRequestErpTest : public RecordRequestTest {
 protected:
  RecordRequestErpTest() {
    EXPECT_TRUE(erp::DIVereve::EnsureErpSession(*process));
    // Empty, so OpenQueryProcedure opens a query object on the simulated ERP and puts it here.
    slot = nullptr;
    // Two records per batch, so the demo request needs a second fetch with the continuation
    // "batch-1".
    erp.server().SetRecordsPerBatch(2);
  }
  testing_support::ErpFixture erp{machine()};
};

TEST_F(RecordRequestErpTest, TheRequestKeepsTheProtocolOnOneObject) {
  erp.log().Clear();
  OpenQueryProcedure(*process, slot);
  ASSERT_TRUE(Run());
  // One object is created, reset and added; its copy gets the context, makes both fetches,
  // releases both outputs and is reset before the object is released.
  EXPECT_THAT(erp.Lines(),
              ElementsAre("create QueryManager#2", "QueryManager#2 reset 103",
                          "addmanager QueryManager#2 -> QueryManager#2'",
                          "QueryManager#2' setcontext 113(\"100/demo/en\")",
                          "QueryManager#2' call 107 FetchRecordBatch(\"17\", \"\", \"\", Nothing)",
                          "QueryManager#2' call 107 FetchRecordBatch(\"17\", \"\", \"batch-1\", "
                          "Nothing)",
                          "QueryManager#2' release output", "QueryManager#2' release output",
                          "QueryManager#2' reset 103", "release QueryManager#2"));
}

TEST_F(RecordRequestErpTest, ABridgeErrorInALaterFetchReachesTheCaller) {
  // Passes the first batch and arms a bridge fault for the next call to member 107, so the first
  // batch is read and the second fetch fails.
  caller.checkBatchMessage = [&](const std::string&) {
    erp.faults().FailNext(bridge::ProcedureClass::QueryManager, 107,
                          erpsim::Fault::Bridge("The request was withdrawn"));
    return true;
  };
  OpenQueryProcedure(*process, slot);
  try {
    Run();
    ADD_FAILURE() << "no error";
  } catch (const automation::AutomationError& error) {
    // The error keeps the bridge's source and description.
    EXPECT_TRUE(error.source().starts_with("java")) << error.source();
    EXPECT_EQ(error.description(), "The request was withdrawn");
  }
  EXPECT_THAT(values.texts.values.size(), 5u)
      << "the first batch was read: two orders' customer names and three lines' items";
  EXPECT_NE(slot, nullptr) << "not released on the early end";
}

// With two records per batch the four orders come in two fetches. Their seven lines fill the line
// columns in order, and the dates show in the default M/d/yyyy order.
TEST_F(RecordRequestErpTest, TheDemoRequestSendsEveryMappedFieldOfTheFourOrders) {
  OpenQueryProcedure(*process, slot);
  ASSERT_TRUE(Run());
  PropertyCollectionRef collection;
  HandOverToCollection(values, collection);
  const auto column = [&](std::string_view name) {
    std::vector<std::string> rows;
    const automation::Array array = GetValueColumn(*process, collection, name);
    for (long row = 0; row <= array.UBound(1); ++row) rows.push_back(array(row, 0).AsString());
    return rows;
  };
  EXPECT_THAT(column("OrderNumber"), ElementsAre("5001", "5002", "5003", "5004"));
  EXPECT_THAT(column("OrderDate"), ElementsAre("3/4/2024", "3/18/2024", "4/2/2024", "4/9/2024"));
  EXPECT_THAT(column("CustomerName"), ElementsAre("Alder Quay Chandlery", "Alder Quay Chandlery",
                                                  "Brightwater Marine Supply", "Fenwick Boatyard"));
  EXPECT_THAT(column("LineNumber"), ElementsAre("1", "2", "1", "1", "2", "3", "1"));
  EXPECT_THAT(column("Quantity"), ElementsAre("10", "25.5", "4", "120", "12", "5", "60"));
  EXPECT_THAT(
      column("ItemText"),
      ElementsAre("Hex bolt M8 x 40", "Mooring rope 12 mm", "Deck lamp LED", "Anchor chain 6 mm",
                  "Marine paint white", "Hex bolt M8 x 40", "Mooring rope 12 mm"));

  const RepeatingBlocksTable table(blocks);
  // Each of the three entries counts all seven lines, none of them grouped.
  ASSERT_EQ(table.Count(), 3) << "the order lines and their items repeat";
  for (std::int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(table.RecordCount(i), 7);
    EXPECT_FALSE(table.IsGroupBy(i));
  }
  EXPECT_EQ(table.FieldName(0), "LineNumber");
  EXPECT_EQ(table.FieldName(1), "Quantity");
  EXPECT_EQ(table.FieldName(2), "ItemText");
}

}  // namespace
}  // namespace exchange::records
