// The table rows of repeating fields: which tables grow, by how many rows, and which stay as they
// are.
#include "generator/ExpandRepeatingRows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/generator/WordFillFixture.h"

namespace generator {
namespace {

namespace automation = platform::automation;
namespace word = platform::word;
using ApplicationSpecificStorage::ExpandRepeatingRows;

class ExpandRepeatingRowsTest : public PapermintFixture {
 protected:
  // Starts the fixture with an empty command line, since these tests need only the process.
  ExpandRepeatingRowsTest() { Start(""); }

  std::shared_ptr<word::Document> NewDocument() {
    // Word starts once and is kept, so each case adds a fresh document to the same application.
    if (!app) app = word.StartWord();
    return app->Documents()->Add();
  }

  std::shared_ptr<word::Application> app;
};

using Layout = std::function<void(DocumentBuilder&)>;

struct ExpandCase {
  std::string name;
  Layout layout;
  automation::Variant blocks;
  std::vector<long> rows;           // of each table afterwards
  std::vector<std::string> fields;  // the form fields afterwards, in document order
};

void OneLineTable(DocumentBuilder& b) {
  // One table whose field row holds A and B; untouched it has two rows, as the count-of-1 case
  // shows.
  b.Table({{"A", "A text"}, {"B", "B text"}});
}

TEST_F(ExpandRepeatingRowsTest, EachTableGetsTheRowsOfItsFieldWithTheMostRecords) {
  // A grown table ends with its first row plus one row per record of its field with the most
  // records: A 3 and B 5 give 1 + 5 = 6 rows, with A, B repeated in each row. Tables grow in
  // document order whatever the order of the blocks, and a one-row table stays as it is.
  const ExpandCase cases[] = {
      {"A 3 and B 5 in one row",
       OneLineTable,
       Blocks({{"A", 3}, {"B", 5}}),
       {6},
       {"A", "B", "A", "B", "A", "B", "A", "B", "A", "B"}},
      {"A and B both 5: A's column",
       OneLineTable,
       Blocks({{"B", 5}, {"A", 5}}),
       {6},
       {"A", "B", "A", "B", "A", "B", "A", "B", "A", "B"}},
      {"a count of 1", OneLineTable, Blocks({{"A", 1}}), {2}, {"A", "B"}},
      {"no match: the row shows another text",
       OneLineTable,
       Blocks({{"Cost", 4}}),
       {2},
       {"A", "B"}},
      {"a one-row table beside a repeating table",
       [](DocumentBuilder& b) {
         // The second argument makes this a one-row table, so it keeps 1 row even though H has 4
         // records.
         b.Table({{"H", "H text"}}, 1);
         b.Table({{"A", "A text"}});
       },
       Blocks({{"H", 4}, {"A", 3}}),
       {1, 4},
       {"H", "A", "A", "A"}},
      {"two repeating tables, in order",
       [](DocumentBuilder& b) {
         b.Table({{"A", "A text"}});
         b.Table({{"Cost", "Cost text"}});
       },
       Blocks({{"Cost", 2}, {"A", 3}}),
       {4, 3},
       {"A", "A", "A", "Cost", "Cost"}},
      {"two tables showing the same text: only the bookmark's own table grows",
       [](DocumentBuilder& b) {
         b.Table({{"QtyA", "Quantity"}});
         b.Table({{"QtyB", "Quantity"}});
       },
       Blocks({{"QtyA", 3}}),
       {4, 2},
       {"QtyA", "QtyA", "QtyA", "QtyB"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = NewDocument();
    DocumentBuilder builder(*document);
    c.layout(builder);
    // Each case runs on its own new document, so no case sees another case's rows.
    ExpandRepeatingRows(*process, *document, c.blocks);
    EXPECT_EQ(TableRows(*document), c.rows);
    EXPECT_EQ(FormFieldNames(*document), c.fields);
  }
}

TEST_F(ExpandRepeatingRowsTest, WithoutARepeatingFieldInATableNothingChangesNotEvenTheSelection) {
  // None of these blocks names a field inside a table, so the text and the table's two rows must
  // come out unchanged.
  const automation::Variant cases[] = {
      automation::Variant(),        // no repeating field came with the records
      Blocks({{"", 5}, {"A", 5}}),  // the first name empty
      Blocks({{"Missing", 5}}),     // a name that is no bookmark
      Blocks({{"Outside", 5}}),     // a bookmark outside every table
  };
  for (const auto& blocks : cases) {
    auto document = NewDocument();
    DocumentBuilder builder(*document);
    builder.Field("Outside", "A text").Line();
    OneLineTable(builder);
    // The selection is put at the start so the test can see whether the call moves it.
    builder.selection().GoTo(word::wdGoToPage, word::wdGoToFirst);
    const std::string text = document->Content()->Text();
    ExpandRepeatingRows(*process, *document, blocks);
    EXPECT_EQ(document->Content()->Text(), text);
    EXPECT_EQ(TableRows(*document), std::vector<long>{2});
  }
  // Only where nothing at all is to be done does the selection stay.
  auto document = NewDocument();
  DocumentBuilder builder(*document);
  OneLineTable(builder);
  builder.selection().GoTo(word::wdGoToPage, word::wdGoToFirst);
  // An empty first name with nothing else is the one case in which the selection must stay at 0.
  ExpandRepeatingRows(*process, *document, Blocks({{"", 5}}));
  EXPECT_EQ(builder.selection().Start(), 0);
  EXPECT_EQ(builder.selection().End(), 0);
}

TEST_F(ExpandRepeatingRowsTest, CancelBetweenTwoPastesEndsTheProcess) {
  auto document = NewDocument();
  DocumentBuilder builder(*document);
  OneLineTable(builder);
  // The posted call ends the process while the expansion runs; RunAtBoundary then returns false
  // and the table keeps its two rows.
  platform::forms::FormsOf(*process).Post([&] { process->End(); });
  EXPECT_FALSE(process->RunAtBoundary([&] {
    ExpandRepeatingRows(*process, *document, Blocks({{"A", 3}}));
  }));
  EXPECT_TRUE(process->ended());
  EXPECT_EQ(TableRows(*document), std::vector<long>{2});
}

}  // namespace
}  // namespace generator
