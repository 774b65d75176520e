// The model account counts what a workbook holds now: whatever an edit takes away is given back
// at the measure it was charged by, so a workbook filled and emptied again and again is never
// refused; an edit past the room left is still refused whole; and a workbook made new keeps to
// the machine's limit as one read does.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MinimalWorkbook.h"
#include "platform/automation/AutomationError.h"
#include "platform/excel/Excel.h"
#include "platform/excel/WorkbookModel.h"
#include "platform/ooxml/ModelLimits.h"
#include "platform/system/Registry.h"

namespace platform::ooxml::excel {
namespace {

using automation::Variant;
using platform::excel::Workbook;
using platform::excel::Worksheet;

constexpr std::size_t kTextBytes = 64 << 10;

// Row 1: a long text, a formula of its own and a shared group of two cells (B1:C1), as files
// write formulas filled right.
std::string RecordRowWorkbook() {
  const std::string text = std::string(kTextBytes, 'x');
  return MinimalWorkbook(
      R"(<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>)" + text +
      R"(</t></is></c><c r="B1"><f t="shared" ref="B1:C1" si="0">LEN(A1)+1</f><v>1</v></c>)"
      R"(<c r="C1"><f t="shared" si="0"/><v>1</v></c><c r="D1"><f>LEN(A1)*2</f><v>2</v></c>)"
      R"(</row></sheetData>)");
}

long ErrorOf(const std::function<void()>& edit) {
  try {
    edit();
  } catch (const automation::AutomationError& error) {
    return error.number();
  }
  return 0;
}

std::uint64_t Held(Workbook& book) {
  return book.model().account().held();
}

class ModelAccount : public OutsideWorkbookTest {
 protected:
  void SetMachineLimit(std::uint32_t megabytes) {
    machine_->registry().CreateKey(system::Hive::CurrentUser, kModelLimitsKey);
    machine_->registry().SetValue(system::Hive::CurrentUser, kModelLimitsKey, "MaxModelMegabytes",
                                  system::RegistryValue::Dword(megabytes));
  }
  std::shared_ptr<Workbook> Open(const std::string& bytes) {
    const std::string path = system::JoinPath(folder_, "Record.xlsx");
    machine_->files().WriteFile(path, bytes);
    excel_ = fixture_.CreateExcel();
    return excel_->Workbooks()->Open(path);
  }

  std::shared_ptr<platform::excel::Application> excel_;
};

// Ten copies of the record row put in below it, as the fill makes its record rows.
void InsertRecords(Worksheet& sheet) {
  sheet.Rows(1)->Copy();
  sheet.Range("2:11")->Insert();
}

TEST_F(ModelAccount, EachEditThatTakesCellsAwayGivesBackWhatTheyHeld) {
  using Edit = std::function<void(Workbook&, Worksheet&)>;
  const struct {
    const char* what;
    Edit make;          // what it makes, charged
    Edit remove;        // what takes that away again
    int cellsLeft = 0;  // cells left holding a number
    int rowsLeft = 0;   // and the rows that hold them
  } cases[] = {
      {"rows deleted", [](Workbook&, Worksheet& s) { InsertRecords(s); },
       [](Workbook&, Worksheet& s) { s.Range("2:11")->Delete(); }},
      {"cells deleted, shifting up",
       [](Workbook&, Worksheet& s) {
         s.Range("A1:D1")->Copy();
         s.Range("A2:D11")->Insert(platform::excel::xlDown);
       },
       [](Workbook&, Worksheet& s) { s.Range("A2:D11")->Delete(platform::excel::xlUp); }},
      {"columns deleted",
       [](Workbook&, Worksheet& s) {
         s.Columns(1)->Copy();
         s.Range("E:N")->Insert();
       },
       [](Workbook&, Worksheet& s) { s.Range("E:N")->Delete(); }},
      {"cleared", [](Workbook&, Worksheet& s) { InsertRecords(s); },
       [](Workbook&, Worksheet& s) { s.Range("2:11")->Clear(); }},
      {"contents cleared", [](Workbook&, Worksheet& s) { InsertRecords(s); },
       [](Workbook&, Worksheet& s) { s.Range("A2:D11")->ClearContents(); }},
      {"written over with nothing", [](Workbook&, Worksheet& s) { InsertRecords(s); },
       [](Workbook&, Worksheet& s) { s.Range("A2:D11")->SetValue(Variant()); }},
      {"written over with numbers", [](Workbook&, Worksheet& s) { InsertRecords(s); },
       [](Workbook&, Worksheet& s) { s.Range("A2:D11")->SetValue(Variant(1.0)); }, 40, 10},
      {"pasted over with empty cells", [](Workbook&, Worksheet& s) { InsertRecords(s); },
       [](Workbook&, Worksheet& s) { s.Range("A20:D29")->Copy(s.Range("A2")); }},
      {"the sheet deleted",
       [](Workbook& b, Worksheet& s) {
         s.Copy(nullptr, b.Worksheets()->Item(1));
         InsertRecords(*b.Worksheets()->Item(2));
       },
       [](Workbook& b, Worksheet&) { b.Worksheets()->Item(2)->Delete(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto book = Open(RecordRowWorkbook());
    auto sheet = book->Worksheets()->Item(1);
    // A row inserted below takes the shared group apart, which the edits would do at once.
    sheet->Rows(50)->Insert();
    const std::uint64_t before = Held(*book);
    c.make(*book, *sheet);
    EXPECT_GT(Held(*book), before + 10 * kTextBytes);
    c.remove(*book, *sheet);
    EXPECT_EQ(Held(*book), before + c.cellsLeft * kCellModelBytes + c.rowsLeft * kRowModelBytes);
    book->Close(false);
  }
}

TEST_F(ModelAccount, FillingAndEmptyingAThousandTimesUnderALimitItFitsTwiceIsNeverRefused) {
  SetMachineLimit(2);
  auto book = Open(RecordRowWorkbook());
  auto sheet = book->Worksheets()->Item(1);
  InsertRecords(*sheet);
  const std::uint64_t filled = Held(*book);
  ASSERT_LT(2 * filled, 2u << 20);
  for (int round = 0; round < 1000; ++round) {
    sheet->Range("2:11")->Delete();
    InsertRecords(*sheet);
    ASSERT_EQ(Held(*book), filled) << "round " << round;
  }
}

TEST_F(ModelAccount, AnEditPastTheRoomLeftIsRefusedWholeAndTheWorkbookKeepsWhatItHeld) {
  SetMachineLimit(1);
  auto book = Open(RecordRowWorkbook());
  auto sheet = book->Worksheets()->Item(1);
  const std::uint64_t before = Held(*book);
  sheet->Rows(1)->Copy();
  try {
    sheet->Range("2:21")->Insert();
    ADD_FAILURE() << "twenty copies of 64 KB fit into 1 MB";
  } catch (const automation::AutomationError& error) {
    EXPECT_EQ(error.number(), automation::err::kOutOfMemory);
  }
  EXPECT_EQ(Held(*book), before);
  EXPECT_TRUE(book->Saved());
  EXPECT_NO_THROW(sheet->Range("2:11")->Insert()) << "ten copies fit";
}

TEST_F(ModelAccount, AWorkbookMadeNewKeepsToTheMachinesLimit) {
  SetMachineLimit(1);
  excel_ = fixture_.CreateExcel();
  for (const Variant& kind :
       {Variant(), Variant(static_cast<std::int32_t>(platform::excel::xlWBATWorksheet))}) {
    auto book = excel_->Workbooks()->Add(kind);
    EXPECT_EQ(book->model().account().limit(), 1u << 20);
    auto sheet = book->Worksheets()->Item(1);
    // A long value, which each copy holds as its own (copies of a formula down a column would
    // hold its text once between them).
    sheet->Range("A1")->SetValue(Variant(std::string(kTextBytes, 'x')));
    sheet->Rows(1)->Copy();
    EXPECT_EQ(ErrorOf([&] { sheet->Range("2:101")->Insert(); }), automation::err::kOutOfMemory);
    EXPECT_EQ(sheet->UsedRange()->Rows()->Count(), 1);
    book->Close(false);
  }
}

}  // namespace
}  // namespace platform::ooxml::excel
