// The values of a document queued by field name: added in record order, taken one by one or read
// as a column, and the missing-field text where a field has no value.
#include "exchange/records/PropertyCollection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Date.h"
#include "tests/exchange/records/RecordsFixture.h"
#include "tests/support/Errors.h"

namespace exchange::records {
namespace {

namespace automation = platform::automation;
using automation::Date;
using automation::Variant;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing_support::ErrorNumberOf;

class PropertyCollectionTest : public RecordsFixture {
 protected:
  // Each test starts its own "Cellbarrow" process, and every read below goes through it, so that
  // process's group in the language library supplies the missing-field text.
  std::shared_ptr<platform::system::Process> server = Start("Cellbarrow");

  // Reads a name's column through GetValueColumn and checks its shape: two dimensions, both lower
  // bounds 0, and a single column (UBound(2) is 0). It then returns row 0 to UBound(1) as text, so
  // three queued values give UBound(1) = 2 and three strings.
  std::vector<std::string> Column(const PropertyCollectionRef& collection, std::string_view name) {
    const automation::Array column = GetValueColumn(*server, collection, name);
    EXPECT_EQ(column.LBound(1), 0);
    EXPECT_EQ(column.LBound(2), 0);
    EXPECT_EQ(column.UBound(2), 0);
    std::vector<std::string> rows;
    for (long row = 0; row <= column.UBound(1); ++row) rows.push_back(column(row, 0).AsString());
    return rows;
  }
  // The item under the name must be a ValueQueue for As<ValueQueue> to give a queue, so this is
  // called only where a queue exists; it returns how many values are still waiting.
  long Queued(const PropertyCollectionRef& collection, std::string_view name) {
    return collection->Item(Variant(name)).As<ValueQueue>()->Count();
  }
};

// Take and Single read once per pass; Column replaces the whole result on each pass, so Column
// cases use one read.
enum class Read { Take, Single, Column };

struct QueueCase {
  std::string what;
  // Each pair is one AddValuesToCollection call, its names matched to its values by position.
  std::vector<std::pair<std::vector<std::string>, std::vector<Variant>>> added;
  // Put in afterwards with PropertyCollection::Add, so the name holds the value itself rather than
  // a queue.
  std::vector<std::pair<std::string, Variant>> singleValues;  // items that are no queue
  Read read;
  std::string name;
  // How many passes of the chosen read are made.
  int reads;
  std::vector<std::string> expected;  // what the reads give, in order
  long queuedAfter;                   // -1: the name holds no queue
};

// Names match without regard to letter case. In the first case, A, B, A and then "a" give A's
// queue 1, 3 and 4, and a column read leaves all 3 queued. Reading "b" takes B's only value 2 and
// leaves 0.
std::vector<QueueCase> QueueCases() {
  using Values = std::vector<Variant>;
  // The last two cases show that Date{0} and the exact text "12:00:00 AM" both read as an empty
  // row, while the same text in small letters is kept as it is.
  return {
      {"A, B, A then a: one queue for A and a",
       {{{"A", "B", "A"}, Values{1, 2, 3}}, {{"a"}, Values{4}}},
       {},
       Read::Column,
       "A",
       1,
       {"1", "3", "4"},
       3},
      {"B keeps its own queue",
       {{{"A", "B", "A"}, Values{1, 2, 3}}},
       {},
       Read::Take,
       "b",
       1,
       {"2"},
       0},
      {"x, y, then the missing-field text",
       {{{"F", "F"}, Values{"x", "y"}}},
       {},
       Read::Take,
       "F",
       3,
       {"x", "y", MissingText("F")},
       0},
      {"a name that is not there",
       {{{"F"}, Values{"x"}}},
       {},
       Read::Take,
       "G",
       2,
       {MissingText("G"), MissingText("G")},
       -1},
      {"a single value is never taken",
       {},
       {{"S", Variant(std::int32_t{7})}},
       Read::Take,
       "S",
       2,
       {"7", "7"},
       -1},
      {"a single value read as one",
       {},
       {{"S", Variant(std::int32_t{7})}},
       Read::Single,
       "S",
       1,
       {"7"},
       -1},
      {"a queue asked as a single value",
       {{{"F"}, Values{"x"}}},
       {},
       Read::Single,
       "F",
       1,
       {MissingText("F")},
       1},
      {"a column of a, the zero date, b",
       {{{"F", "F", "F"}, Values{"a", Date{0}, "b"}}},
       {},
       Read::Column,
       "F",
       1,
       {"a", "", "b"},
       3},
      {"a column of the literal 12:00:00 AM",
       {{{"F", "F"}, Values{"12:00:00 AM", "12:00:00 am"}}},
       {},
       Read::Column,
       "F",
       1,
       {"", "12:00:00 am"},
       2},
  };
}

TEST_F(PropertyCollectionTest, ValuesAreTakenByNameInTheOrderTheyCame) {
  for (const auto& c : QueueCases()) {
    SCOPED_TRACE(c.what);
    PropertyCollectionRef collection;
    for (const auto& [names, values] : c.added) AddValuesToCollection(collection, names, values);
    // Cases that add nothing leave the reference empty (see NothingIsAddedWithoutAFirstName), so a
    // collection is made here before the single values go in.
    if (collection.IsNothing()) collection = std::make_shared<PropertyCollection>();
    for (const auto& [name, value] : c.singleValues) collection->Add(value, name);
    // Counted before the reads, so the check after them shows that a read neither adds nor removes
    // an item.
    const long items = collection->Count();

    std::vector<std::string> got;
    for (int i = 0; i < c.reads; ++i) {
      if (c.read == Read::Take) got.push_back(TakeNextValue(*server, collection, c.name));
      if (c.read == Read::Single) got.push_back(GetSingleValue(*server, collection, c.name));
      if (c.read == Read::Column) got = Column(collection, c.name);
    }
    EXPECT_THAT(got, ElementsAreArray(c.expected));
    EXPECT_EQ(collection->Count(), items) << "no item is added or removed by a read";
    // A negative value means the name is missing or holds a single value; Queued would find no
    // queue to count there.
    if (c.queuedAfter >= 0) {
      EXPECT_EQ(Queued(collection, c.name), c.queuedAfter);
    }
  }
}

// An empty first name makes the whole call add nothing, "A" included, and empty lists add nothing
// either. Once a collection exists, such a call also leaves it alone.
TEST_F(PropertyCollectionTest, NothingIsAddedWithoutAFirstName) {
  PropertyCollectionRef collection;
  AddValuesToCollection(collection, std::vector<std::string>{"", "A"}, std::vector<Variant>{1, 2});
  AddValuesToCollection(collection, {}, {});
  EXPECT_TRUE(collection.IsNothing()) << "no collection is made for nothing";

  AddValuesToCollection(collection, std::vector<std::string>{"A"}, std::vector<Variant>{1});
  // Kept to show that a later call changes neither the object nor its item count.
  const auto made = collection.Shared();
  AddValuesToCollection(collection, std::vector<std::string>{"", "B"}, std::vector<Variant>{2, 3});
  EXPECT_EQ(collection.Shared(), made);
  EXPECT_EQ(collection->Count(), 1);
}

// A step that fails drops only its own value. S holds a single value, so 2 and 4 are dropped; "a"
// appends 5 to A's queue; C has index 5 but values run only from 0 to 4, so C is never added.
TEST_F(PropertyCollectionTest, AFailingStepSkipsOnlyItsName) {
  PropertyCollectionRef collection = std::make_shared<PropertyCollection>();
  collection->Add(Variant("single"), "S");
  // S holds no queue to append to (each time it comes), and C has no value at its index; "a"
  // is A in other letters.
  AddValuesToCollection(collection, std::vector<std::string>{"A", "S", "B", "S", "a", "C"},
                        std::vector<Variant>{1, 2, 3, 4, 5});
  // A's queue holds 1 and then 5, taken in the order they came.
  EXPECT_EQ(TakeNextValue(*server, collection, "A"), "1");
  EXPECT_EQ(TakeNextValue(*server, collection, "A"), "5");
  EXPECT_EQ(TakeNextValue(*server, collection, "B"), "3");
  EXPECT_EQ(GetSingleValue(*server, collection, "S"), "single");
  EXPECT_FALSE(collection->Contains("C"));
}

TEST_F(PropertyCollectionTest, AColumnThatCannotBeReadRaisesToTheCaller) {
  PropertyCollectionRef collection;
  AddValuesToCollection(collection, std::vector<std::string>{"F"}, std::vector<Variant>{"x"});
  collection->Add(Variant(std::int32_t{7}), "S");
  // Takes F's only value, so F's queue is empty before its column is asked for.
  TakeNextValue(*server, collection, "F");
  // The three errors separate a missing name, a single value that is not a queue, and a queue with
  // no values.
  EXPECT_EQ(ErrorNumberOf([&] { GetValueColumn(*server, collection, "G"); }),
            automation::err::kInvalidProcedureCall);
  EXPECT_EQ(ErrorNumberOf([&] { GetValueColumn(*server, collection, "S"); }),
            automation::err::kObjectRequired);
  EXPECT_EQ(ErrorNumberOf([&] { GetValueColumn(*server, collection, "F"); }),
            automation::err::kSubscriptOutOfRange)
      << "an empty queue has no rows to make";
}

// Under the default settings a fraction of 0.75 day is 18 hours, shown as 6:00:00 PM or, with the
// 24-hour format, as 18:00:00. The zero date-time gives an empty text under both settings.
TEST_F(PropertyCollectionTest, ValuesBecomeTextUnderTheUsersRegionalSettings) {
  const std::vector<Variant> values{Variant(1234.5),
                                    Variant(std::int32_t{-42}),
                                    Variant(Date::FromCivil(2003, 12, 31)),
                                    Variant(Date::FromCivil(2003, 12, 31, 23, 59, 59)),
                                    Variant(Date{0.75}),
                                    Variant(Date{0}),
                                    Variant(0.1 + 0.2)};
  // Builds a fresh collection on each call, queues all seven values under F and takes them in
  // order, so the two calls differ only in the regional settings in force.
  const auto texts = [&] {
    PropertyCollectionRef collection;
    AddValuesToCollection(collection, std::vector<std::string>(values.size(), "F"), values);
    std::vector<std::string> got;
    for (std::size_t i = 0; i < values.size(); ++i)
      got.push_back(TakeNextValue(*server, collection, "F"));
    return got;
  };
  EXPECT_THAT(texts(), ElementsAre("1234.5", "-42", "12/31/2003", "12/31/2003 11:59:59 PM",
                                   "6:00:00 PM", "", "0.3"));
  // Changes the short date format, the separators and the time format before the second pass.
  UseDottedSettings();
  EXPECT_THAT(texts(), ElementsAre("1234,5", "-42", "31.12.2003", "31.12.2003 23:59:59", "18:00:00",
                                   "", "0,3"))
      << "no thousands separator; the zero date-time is no date under any settings";
}

TEST_F(PropertyCollectionTest, TheMissingFieldTextComesFromTheAskingProcessesGroup) {
  // Each line gives a group, its text number 105 and its text; the group is chosen by the asking
  // process's name.
  UseEnglishLibrary(
      "GetCellbarrow 105 Server: %s, %S and %s\nGetPapermint 105 No value from the ERP");
  const auto generator = Start("Papermint");
  // An empty reference holds no values, so every name is missing and gives the missing-field text.
  const PropertyCollectionRef nothing;
  // Both lower-case %s are replaced by the name, and %S is left as it is.
  EXPECT_EQ(GetSingleValue(*server, nothing, "Qty"), "Server: Qty, %S and Qty")
      << "every %s, letter case counting";
  EXPECT_EQ(TakeNextValue(*generator, nothing, "Qty"), "No value from the ERP")
      << "a text without %s is the message as it is";
}

TEST_F(PropertyCollectionTest, TheServerTakesFromTheGeneratorsOwnCollection) {
  const auto generator = Start("Papermint");
  PropertyCollectionRef formFields;
  AddValuesToCollection(formFields, std::vector<std::string>{"Item", "Item", "Total"},
                        std::vector<Variant>{"first", "second", 9.5});

  // The server is handed the collection by reference, as a variant holding the object.
  Variant handedOver(formFields.Shared());
  // Gives a reference to the same object, so a take through either reference consumes the same
  // queues.
  const PropertyCollectionRef seenByServer = handedOver.As<PropertyCollection>();
  // "ITEM" finds the Item queue because names ignore letter case.
  EXPECT_EQ(TakeNextValue(*server, seenByServer, "ITEM"), "first");
  EXPECT_EQ(TakeNextValue(*server, seenByServer, "Total"), "9.5");

  EXPECT_EQ(TakeNextValue(*generator, formFields, "Item"), "second");
  // The server already took Total's only value, so the generator is left with the missing-field
  // text.
  EXPECT_EQ(TakeNextValue(*generator, formFields, "Total"), MissingText("Total"));
}

TEST_F(PropertyCollectionTest, AHundredThousandValuesOfOneNameComeOutInOrder) {
  constexpr std::int32_t kValues = 100'000;
  std::vector<Variant> values;
  for (std::int32_t i = 0; i < kValues; ++i) values.emplace_back(i);
  PropertyCollectionRef collection;
  AddValuesToCollection(collection, std::vector<std::string>(kValues, "Line"), values);
  // 100,000 values give row bounds 0 to 99,999.
  EXPECT_EQ(GetValueColumn(*server, collection, "Line").UBound(1), kValues - 1)
      << "a column of more than 32,767 values";
  // A single flag collects the result, so a mismatch is reported once rather than for each value.
  bool inOrder = true;
  for (std::int32_t i = 0; i < kValues; ++i)
    inOrder = inOrder && TakeNextValue(*server, collection, "Line") == std::to_string(i);
  EXPECT_TRUE(inOrder);
  // The column read consumed nothing; the 100,000 takes empty the queue.
  EXPECT_EQ(Queued(collection, "Line"), 0);
}

}  // namespace
}  // namespace exchange::records
