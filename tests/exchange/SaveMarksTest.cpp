// A workbook save changes the sheet and the ERP alike, or neither, and lists what it could not do:
// the demo template's workbook retrieved, edited as a user would (Names damaged, rows marked in
// every shape, one customer typed into several rows) and saved through the add-in's member. After
// each save a fresh retrieve into another workbook shows the customers the sheet shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/exchange/SaveFixture.h"

namespace exchange {
namespace {

namespace forms = platform::forms;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr std::string_view kSaveCaption = "Kelvane - Saving to the ERP";
constexpr std::string_view kStrayMark = "this mark is not on one record row; nothing was deleted";

using SaveMarksTest = SaveFixture;

TEST_F(SaveMarksTest, AWrittenFieldThatLostItsNameStopsTheSaveBeforeAnythingIsSent) {
  struct Case {
    std::string what;
    std::string refersTo;  // the Name's new reference; "" deletes it
  };
  const Case cases[] = {
      {"deleted", ""},
      {"on another sheet", "=Summary!$B$2"},
      {"beyond the used range", "=Customers!$XFD$1048576"},
      {"pointing nowhere", "=#REF!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto book = Retrieved();
    Put(*book, "Customers", "B3", "Alder Quay Chandlery Ltd");
    if (c.refersTo.empty())
      book->Names()->Item("CustomerName")->Delete();
    else
      book->Names()->Add("CustomerName", Variant(c.refersTo));
    const auto before = Snapshot(*book);
    const std::size_t boxes = user.Boxes().size();
    user.WillAnswer(forms::vbOK, "Customers: CustomerName");

    Save(book);

    ASSERT_EQ(user.Boxes().size(), boxes + 1);
    EXPECT_EQ(user.Boxes().back().icon, forms::vbExclamation);
    EXPECT_EQ(user.Boxes().back().title, kSaveCaption);
    EXPECT_THAT(user.Boxes().back().prompt, HasSubstr("Nothing was saved"));
    EXPECT_FALSE(Sent());
    EXPECT_EQ(Snapshot(*book), before);
    EXPECT_EQ(Customer("1001"), "Alder Quay Chandlery");
    EXPECT_THAT(Lines(), IsEmpty());
  }
}

// One deletion mark, "QarnDestroy1" over an address of Customers, struck through as the add-in
// marks; each case on a workbook and an ERP of its own.
struct MarkCase {
  std::string what;
  std::string mark;
  bool refuse = false;  // the marked customer's name emptied first: the ERP refuses the record
  std::vector<std::string> lines;
  std::vector<std::string> numbers;  // what the sheet and a fresh retrieve show afterwards
};

class SaveMarksTableTest : public SaveFixture, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(SaveMarksTableTest, TheSheetAndTheErpAgreeAfterTheSave) {
  const MarkCase& c = GetParam();
  auto book = Retrieved();
  Put(*book, "Customers", "B5", "Fenwick Boatyard Ltd");  // an edit beside the mark
  const auto sheet = book->Worksheets()->Item("Customers");
  if (c.refuse) Put(*book, "Customers", "B6", "");
  book->Names()->Add("QarnDestroy1", Variant(sheet->Range(c.mark)));
  sheet->Range(c.mark)->Font()->SetStrikethrough(true);
  const auto before = Snapshot(*book);

  Save(book);

  EXPECT_THAT(user.Boxes(), IsEmpty());
  EXPECT_EQ(Customer("1003"), "Fenwick Boatyard Ltd") << "the other records are saved";
  EXPECT_THAT(Lines(), ElementsAreArray(c.lines));
  EXPECT_THAT(Numbers(*book), ElementsAreArray(c.numbers));
  EXPECT_THAT(NumbersInTheErp(), ElementsAreArray(c.numbers));
  const bool deleted = c.numbers.size() < 4;
  if (!deleted) {
    // Everything but the saved edit stands as it stood, the mark included.
    EXPECT_EQ(Snapshot(*book), before);
    EXPECT_EQ(book->Names()->Item("QarnDestroy1")->RefersTo(),
              "=Customers!" + sheet->Range(c.mark)->Address());
  }
}

const std::vector<std::string> kAll = {"1001", "1002", "1003", "1004"};
std::string Stray(long row) {
  return "Customers!R" + std::to_string(row) + " " + std::string(kStrayMark);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, SaveMarksTableTest,
    ::testing::Values(MarkCase{"HeadingRow", "2:2", false, {Stray(2)}, kAll},
                      MarkCase{"TitleRow", "1:1", false, {Stray(1)}, kAll},
                      MarkCase{"Column", "A:A", false, {Stray(1)}, kAll},
                      MarkCase{"FourRecordRows", "3:6", false, {Stray(3)}, kAll},
                      MarkCase{"RowOutsideTheGroups", "12:12", false, {Stray(12)}, kAll},
                      MarkCase{"RefusedRecordRow",
                               "6:6",
                               true,
                               {"Customers!R6 CustomerName must have a value."},
                               kAll},
                      MarkCase{"RecordRow", "4:4", false, {}, {"1001", "1003", "1004"}}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return info.param.what; });

TEST_F(SaveMarksTest, ACustomerTypedIntoSeveralRowsIsRefusedInEveryRowAndKeptAsItWas) {
  struct Case {
    std::string what;
    std::vector<long> rows;  // the rows that hold 1001
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"two rows",
       {3, 4},
       {"Customers!R3 1001 is also in row 4", "Customers!R4 1001 is also in row 3"}},
      {"three rows",
       {3, 4, 5},
       {"Customers!R3 1001 is also in rows 4, 5", "Customers!R4 1001 is also in rows 3, 5",
        "Customers!R5 1001 is also in rows 3, 4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto book = Retrieved();
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      const std::string row = std::to_string(c.rows[i]);
      Put(*book, "Customers", "A" + row, "1001");
      Put(*book, "Customers", "B" + row, "Edit " + std::to_string(i + 1));
    }
    Put(*book, "Customers", "B6", "Gullstone " + c.what);
    // A deletion mark on one of them stays with it.
    const auto sheet = book->Worksheets()->Item("Customers");
    book->Names()->Add("QarnDestroy1", Variant(sheet->Rows(c.rows.back())));

    Save(book);

    EXPECT_THAT(Lines(), ElementsAreArray(c.lines));
    EXPECT_EQ(Customer("1001"), "Alder Quay Chandlery");
    EXPECT_EQ(Customer("1004"), "Gullstone " + c.what) << "the other records are saved";
    EXPECT_EQ(
        book->Names()->Item("QarnDestroy1")->RefersTo(),
        "=Customers!$" + std::to_string(c.rows.back()) + ":$" + std::to_string(c.rows.back()));
    EXPECT_EQ(Text(*book, "Customers", "A" + std::to_string(c.rows.back())), "1001");
    EXPECT_THAT(user.Boxes(), IsEmpty());
  }
}

}  // namespace
}  // namespace exchange
