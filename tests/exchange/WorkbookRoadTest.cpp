// The workbook road as the add-in and a user walk it: the demo template's workbook retrieved from
// the ERP, edited, a row marked for deletion, saved back after the disclaimer; the ERP's changes,
// the workbook brought in line and the error list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "exchange/frmErrors.h"
#include "tests/exchange/RetrieveFixture.h"
#include "tests/exchange/SentRecordLists.h"

namespace exchange {
namespace {

namespace forms = platform::forms;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WorkbookRoadTest : public RetrieveFixture {
 protected:
  std::string Customer(const std::string& number) {
    return StoredCustomerValue(erp.database(), number, "NAME");
  }
  // As the add-in's delete toggle marks a row: a Name over the whole row, struck through.
  static void MarkForDeletion(platform::excel::Workbook& book, long row, int n) {
    const auto sheet = book.Worksheets()->Item("Customers");
    book.Names()->Add("QarnDestroy" + std::to_string(n), Variant(sheet->Rows(row)));
    sheet->Rows(row)->Font()->SetStrikethrough(true);
  }
  static bool Struck(platform::excel::Workbook& book, const std::string& address) {
    return book.Worksheets()->Item("Customers")->Range(address)->Font()->Strikethrough().AsBool();
  }
  void Save(const WorkbookRef& book) {
    user.OnModal("frmDisclaimer", [](forms::Form& disclaimer) {
      disclaimer.Controls<forms::CommandButton>("cmdAgree").UserClick();
    });
    Call("SaveQarnRelatedData", book);
  }
};

TEST_F(WorkbookRoadTest, AcceptedChangesReachTheErpTheMarkedRowGoesTheRefusedRowIsListedAndKept) {
  auto book = DemoWorkbook();
  Retrieve(book);
  ASSERT_EQ(Text(*book, "Customers", "A6"), "1004");

  Put(*book, "Customers", "B3", "Alder Quay Chandlery Ltd");  // 1001 renamed
  MarkForDeletion(*book, 4, 1);                               // 1002 deleted
  Put(*book, "Customers", "B6", "");  // 1004 marked too, but a customer needs a name
  MarkForDeletion(*book, 6, 2);
  Save(book);

  EXPECT_EQ(Customer("1001"), "Alder Quay Chandlery Ltd");
  EXPECT_EQ(Customer("1002"), "-");
  EXPECT_EQ(Customer("1003"), "Fenwick Boatyard");
  EXPECT_EQ(Customer("1004"), "Gullstone Harbour Stores");

  EXPECT_EQ(Text(*book, "Customers", "A4"), "1003");
  EXPECT_EQ(Text(*book, "Customers", "A5"), "1004");
  EXPECT_TRUE(Struck(*book, "A5"));
  EXPECT_FALSE(Struck(*book, "A4"));
  EXPECT_EQ(book->Names()->Item("QarnDestroy2")->RefersTo(), "=Customers!$5:$5");
  EXPECT_EQ(book->Names()->Item("CustomerNumber")->RefersTo(), "=Customers!$A$3");

  const auto list = forms::FindDefaultInstance<frmErrors>(*Server());
  ASSERT_TRUE(list && list->Visible());
  std::vector<std::string> lines;
  for (const auto* item : list->lvwErrors.ListItems().All())
    lines.push_back(item->Text() + " " + item->SubItems(1));
  EXPECT_THAT(lines, ElementsAre("Customers!R5 CustomerName must have a value."));
  EXPECT_THAT(user.Boxes(), IsEmpty());

  // Go to Row shows the refused customer; Close lets the server go.
  list->lvwErrors.UserClickItem(list->lvwErrors.ListItems().Item(Variant(1)));
  list->cmdGoTo.UserClick();
  EXPECT_EQ(excel->ActiveSheet()->Name(), "Customers");
  EXPECT_EQ(excel->ActiveCell()->Row(), 5);
  list->cmdClose.UserClick();
  EXPECT_FALSE(list->IsLoaded());
}

TEST_F(WorkbookRoadTest, RetrySavesTheWorkbookAgainRefillingTheListUntilTheErpTakesEverything) {
  auto book = DemoWorkbook();
  Retrieve(book);
  Put(*book, "Customers", "B5", "");  // 1003 without a name
  Save(book);
  const auto list = forms::FindDefaultInstance<frmErrors>(*Server());
  ASSERT_TRUE(list && list->Visible());
  const auto lines = [&] {
    std::vector<std::string> texts;
    for (const auto* item : list->lvwErrors.ListItems().All()) texts.push_back(item->Text());
    return texts;
  };
  ASSERT_THAT(lines(), ElementsAre("Customers!R5"));

  // The user works in another workbook; Retry saves the saved one again.
  excel->Workbooks()->Add();
  MarkForDeletion(*book, 3, 1);
  list->cmdRetry.UserClick();
  EXPECT_THAT(lines(), ElementsAre("Customers!R4")) << "the same list, refilled";
  EXPECT_EQ(Customer("1001"), "-");
  EXPECT_EQ(Text(*book, "Customers", "A3"), "1002");

  Put(*book, "Customers", "B4", "Fenwick Boatyard Ltd");
  list->cmdRetry.UserClick();
  EXPECT_FALSE(list->IsLoaded()) << "nothing refused: the list is closed";
  EXPECT_EQ(Customer("1003"), "Fenwick Boatyard Ltd");
  EXPECT_THAT(user.Boxes(), IsEmpty());
}

}  // namespace
}  // namespace exchange
