// What a user types into a workbook reaches the ERP as typed, or is refused with a line of the
// error list: a value holding the text the save writes for a line feed keeps its record back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/exchange/SaveFixture.h"

namespace exchange {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

class TypedValuesSaveTest : public SaveFixture {
 protected:
  // The customers' names that hold a line feed, as the ERP keeps them.
  std::vector<std::string> NamesWithLineFeeds() {
    auto query = erp.database().Prepare(
        "SELECT value FROM record_values WHERE table_code = 'SACUSCUS' "
        "AND field = 'SACUSCUSNAME' AND instr(value, char(10)) > 0 ORDER BY record_id");
    std::vector<std::string> names;
    while (query.Step()) names.push_back(query.Text(0));
    return names;
  }
};

TEST_F(TypedValuesSaveTest, AValueHoldingTheLineFeedCodeIsRefusedForItsRowAndTheOthersAreSaved) {
  auto book = Retrieved();
  Put(*book, "Customers", "B3", "Lit*|#eral");
  Put(*book, "Customers", "B4", "Two\nlines");
  Put(*book, "Customers", "B5", "Fenwick Boatyard Ltd");

  Save(book);

  EXPECT_THAT(Lines(), ElementsAre("Customers!R3 the text *|# cannot be saved to the ERP"));
  EXPECT_EQ(Customer("1001"), "Alder Quay Chandlery");
  EXPECT_EQ(Customer("1002"), "Two\nlines");
  EXPECT_EQ(Customer("1003"), "Fenwick Boatyard Ltd");
  EXPECT_THAT(NamesWithLineFeeds(), ElementsAre("Two\nlines"));
  const auto values = SentRecordLists(erp.log())["InputList_tqarnvalue"];
  EXPECT_THAT(values, Contains("Two*|#lines")) << "a line feed is still encoded";
  EXPECT_THAT(values, Not(Contains("1001"))) << "the refused record is not sent at all";
  EXPECT_THAT(user.Boxes(), IsEmpty());
  EXPECT_EQ(Text(*book, "Customers", "B3"), "Lit*|#eral") << "the sheet keeps what was typed";
}

}  // namespace
}  // namespace exchange
