// The workbook properties the server writes: a property's value over its type, and the query text
// in pieces of 255 characters without stale pieces after them.
#include "exchange/GeneralFunctions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/excel/Application.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/office/DocumentProperties.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/TestMachine.h"

namespace exchange::GeneralFunctions {
namespace {

namespace office = platform::office;
using platform::automation::Variant;

// Starts Excel only when the first workbook is asked for, and keeps that one instance for every
// later workbook of the same test.
class GeneralFunctionsTest : public ::testing::Test {
 protected:
  // Each call adds a fresh workbook to the shared instance, so every case in a loop starts from
  // its own empty property list.
  std::shared_ptr<platform::excel::Workbook> NewWorkbook() {
    if (!excel) excel = excelFixture.CreateExcel();
    return excel->Workbooks()->Add();
  }
  // Each property: its name, and its value's length (text) or value.
  static std::vector<std::pair<std::string, std::string>> Properties(
      platform::excel::Workbook& workbook) {
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& property : workbook.CustomDocumentProperties()->Items())
      found.emplace_back(property->Name(), std::to_string(property->Value().AsString().size()));
    return found;
  }

  testing_support::TestMachine test;
  // Built from test's machine, so test must be declared above it; member order makes it exist
  // first.
  testing_support::ExcelFixture excelFixture{test.machine()};
  std::shared_ptr<platform::excel::Application> excel;
};

struct PiecesCase {
  std::string name;
  std::vector<std::string> before;  // pieces the workbook holds, each "old"
  std::size_t length;               // of the query text
  std::vector<std::pair<std::string, std::string>> after;
};

TEST_F(GeneralFunctionsTest, TheQueryTextGoesInPiecesAndNoStalePieceStaysBehind) {
  // Worked numbers: 600 splits as 255 + 255 + 90, and 300 as 255 + 45. With four old pieces, 2 and
  // 3 must vanish. With old pieces 0 and 2, piece 1 is created and piece 2 still goes, despite the
  // gap at 1.
  const PiecesCase cases[] = {
      {"600 characters on a new workbook",
       {},
       600,
       {{"QueryString0", "255"}, {"QueryString1", "255"}, {"QueryString2", "90"}}},
      {"300 characters over four pieces",
       {"QueryString0", "QueryString1", "QueryString2", "QueryString3"},
       300,
       {{"QueryString0", "255"}, {"QueryString1", "45"}}},
      {"nothing on a workbook without pieces", {}, 0, {}},
      {"300 characters over pieces 0 and 2: piece 2 goes too",
       {"QueryString0", "QueryString2"},
       300,
       {{"QueryString0", "255"}, {"QueryString1", "45"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto workbook = NewWorkbook();
    for (const auto& name : c.before)
      workbook->CustomDocumentProperties()->Add(name, false, office::msoPropertyTypeString,
                                                Variant("old"));
    // The text is c.length copies of 'q', so only the piece lengths tell the cases apart.
    StoreQueryStringProperties(*workbook, Variant(std::string(c.length, 'q')));
    EXPECT_EQ(Properties(*workbook), c.after);
  }
}

TEST_F(GeneralFunctionsTest, AnExistingPropertyKeepsItsTypeAndANewOneIsNotLinked) {
  auto workbook = NewWorkbook();
  const auto properties = workbook->CustomDocumentProperties();
  properties->Add("Company Nr.", false, office::msoPropertyTypeString, Variant("7"));
  // The lowercase name must still find "Company Nr.": the count of 2 below rules out a second
  // property. The requested number type is not applied, and 100 reads back as the text "100".
  SetCustomDocumentProperty(*workbook, "company nr.", Variant(std::int32_t{100}),
                            office::msoPropertyTypeNumber);
  SetCustomDocumentProperty(*workbook, "Template", Variant("Offer.xlt"),
                            office::msoPropertyTypeString);
  ASSERT_EQ(properties->Count(), 2);
  EXPECT_EQ(properties->Item("Company Nr.")->Type(), office::msoPropertyTypeString);
  EXPECT_EQ(properties->Item("Company Nr.")->Value().AsString(), "100");
  EXPECT_EQ(properties->Item("Template")->Value().AsString(), "Offer.xlt");
  EXPECT_FALSE(properties->Item("Template")->LinkToContent());

  workbook->Close(false);  // a workbook that is gone: nothing reaches the caller
  // Neither call is checked; the test fails only if one of them throws.
  SetCustomDocumentProperty(*workbook, "Template", Variant("x"), office::msoPropertyTypeString);
  StoreQueryStringProperties(*workbook, Variant("select"));
}

}  // namespace
}  // namespace exchange::GeneralFunctions
