// Retrieves repeated all day keep the workbook's model account where the workbook stands: each
// gives back what the one before and its undo took away. A retrieve the workbook has no room for
// says so, and leaves the workbook and the backups of the retrieve before it as they were.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/excel/SheetModel.h"
#include "platform/excel/WorkbookModel.h"
#include "platform/ooxml/ModelLimits.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Registry.h"
#include "tests/exchange/RetrieveFixture.h"

namespace exchange {
namespace {

namespace excel = platform::excel;
using ::testing::IsEmpty;

class ModelAccountRetrieve : public RetrieveFixture {
 protected:
  ModelAccountRetrieve() {
    machine().registry().CreateKey(platform::system::Hive::CurrentUser,
                                   platform::ooxml::kModelLimitsKey);
    machine().registry().SetValue(platform::system::Hive::CurrentUser,
                                  platform::ooxml::kModelLimitsKey, "MaxModelMegabytes",
                                  platform::system::RegistryValue::Dword(1));
    // As the add-in does: the record rows of the fill before go, the group's first record row
    // and its closing row stay.
    excelFixture.addIn().Script("RemoveQarnGroupExpansion", [this](auto&, auto&) {
      const auto group = book->Names()->Item("QarnGroup0")->RefersToRange();
      const long first = group->Row();
      const long rows = group->Rows()->Count();
      if (rows > 2)
        group->Worksheet()
            ->Range(std::to_string(first + 1) + ":" + std::to_string(first + rows - 2))
            ->Delete();
      return Variant();
    });
  }

  // The demo workbook whose record row also holds a long text, a formula of its own and a
  // shared formula over two cells, as a file gives them.
  void MakeTemplate(std::size_t textBytes) {
    book = DemoWorkbook();
    Put(*book, "Customers", "C3", std::string(textBytes, 'x'));
    const auto sheet = book->Worksheets()->Item("Customers");
    sheet->Range("D3")->SetFormula(Variant("=LEN(C3)"));
    excel::SheetModel& model = sheet->model();
    model.GetOrCreateCell(3, 5).Extras().formula =
        excel::CellFormula{"D3+1", R"(t="shared" ref="E3:F3" si="0")"};
    model.GetOrCreateCell(3, 6).Extras().formula = excel::CellFormula{"", R"(t="shared" si="0")"};
    model.sharedFormulas = true;
  }

  std::uint64_t Held() { return book->model().account().held(); }
  std::string Saved(const std::string& name) {
    const std::string path = platform::system::JoinPath(machine().DocumentsFolder(), name);
    book->SaveAs(path);
    return machine().files().ReadFile(path);
  }

  WorkbookRef book;
};

TEST_F(ModelAccountRetrieve, RetrievesAndUndoesAThousandTimesHoldWhatTheFirstHeld) {
  MakeTemplate(48 << 10);
  const std::uint64_t before = Held();
  Retrieve(book);
  const std::uint64_t retrieved = Held();
  ASSERT_GT(retrieved, before + (96 << 10)) << "records were made";
  ASSERT_LT(retrieved, (1u << 20) / 2) << "one retrieve fits into the limit twice";
  for (int round = 1; round < 1000; ++round) {
    Undo(book);
    ASSERT_EQ(Held(), before) << "round " << round;
    Retrieve(book);
    ASSERT_EQ(Held(), retrieved) << "round " << round;
  }
  for (const auto& box : user.Boxes()) ASSERT_NE(box.prompt, "Out of memory");
}

TEST_F(ModelAccountRetrieve, RetrievesAThousandTimesHoldWhatTheSecondHeld) {
  MakeTemplate(48 << 10);
  Retrieve(book);
  // From the second on, the backups hold a filled sheet.
  Retrieve(book);
  const std::uint64_t retrieved = Held();
  for (int round = 2; round < 1000; ++round) {
    Retrieve(book);
    ASSERT_EQ(Held(), retrieved) << "round " << round;
  }
  EXPECT_THAT(user.Boxes(), IsEmpty());
  // Each record holds the record row's formulas, moved to it.
  const auto sheet = book->Worksheets()->Item("Customers");
  EXPECT_EQ(platform::automation::CStr(sheet->Range("D4")->Formula()), "=LEN(C4)");
  EXPECT_EQ(platform::automation::CStr(sheet->Range("F4")->Formula()), "=E4+1");
}

TEST_F(ModelAccountRetrieve, ARetrieveWithoutRoomIsToldAndLeavesTheWorkbookAndTheUndoBeforeIt) {
  MakeTemplate(48 << 10);
  const auto beforeFirst = Snapshot(*book);
  Retrieve(book);
  // The record row grows past what the limit lets the next retrieve copy.
  Put(*book, "Customers", "C3", std::string(400 << 10, 'y'));
  const auto filled = Snapshot(*book);
  const std::string bytes = Saved("Before.xlsx");

  user.WillAnswer(platform::forms::vbOK, "Out of memory");
  Retrieve(book);

  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.Boxes()[0].prompt, "Out of memory");
  EXPECT_EQ(user.Boxes()[0].title, kRetrieveCaption);
  EXPECT_EQ(Snapshot(*book), filled);
  EXPECT_EQ(Saved("After.xlsx"), bytes);
  Undo(book);
  EXPECT_EQ(Snapshot(*book), beforeFirst);
}

}  // namespace
}  // namespace exchange
