// An edit visits only the rows whose formulas it may change, as the workbook knows them from the
// edits before and as formulas are written (PlainRows.h): every formula still follows every edit
// as it would were every row visited, after whatever a program wrote, formatted or pasted between
// the edits; and a write forgets what was known only of the rows it gives formulas not plain.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/Conversions.h"
#include "platform/excel/Range.h"
#include "platform/excel/RangeFormat.h"
#include "platform/excel/Validation.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "tests/platform/excel/ExcelTestSupport.h"

namespace platform::excel {
namespace {

using automation::Variant;

constexpr long kRows = 14;
constexpr long kColumns = 16;

// A sheet of records whose formulas mostly name their own row (fixed too, whole columns), some
// the row above, a total under them, and a second sheet naming the records.
void Fill(Workbook& book) {
  auto data = book.Worksheets()->Item(1);
  data->SetName("Data");
  for (long r = 1; r <= kRows; ++r) {
    const std::string n = std::to_string(r);
    data->Cells(r, 1)->SetValue(Variant(static_cast<double>(r)));
    data->Cells(r, 2)->SetFormula(Variant("=A" + n + "*2+$A$" + n));
    data->Cells(r, 3)->SetFormula(Variant("=SUM(A" + n + ":B" + n + ")"));
    data->Cells(r, 4)->SetFormula(Variant(r % 3 == 0 ? "=SUM(A:A)-A" + n : "=C" + n + "/2"));
    if (r % 5 == 0) data->Cells(r, 5)->SetFormula(Variant("=E" + std::to_string(r - 1) + "+A" + n));
  }
  data->Cells(kRows + 1, 2)->SetFormula(Variant("=SUM(B1:B" + std::to_string(kRows) + ")"));
  auto other = book.Worksheets()->Add(nullptr, data);
  other->SetName("Other");
  other->Range("A1")->SetFormula(Variant("=Data!B5+Data!D9"));
  other->Range("A2")->SetFormula(Variant("=SUM(Data!C2:C12)"));
}

// What a program does between and as edits, on one workbook's "Data" sheet.
using Step = std::function<void(Workbook&)>;

Step Insert(const char* address, std::optional<long> shift = std::nullopt) {
  return [=](Workbook& book) { book.Worksheets()->Item("Data")->Range(address)->Insert(shift); };
}
Step Delete(const char* address, std::optional<long> shift = std::nullopt) {
  return [=](Workbook& book) { book.Worksheets()->Item("Data")->Range(address)->Delete(shift); };
}
Step Write(const char* address, std::string value) {
  return [=](Workbook& book) {
    auto range = book.Worksheets()->Item("Data")->Range(address);
    if (value.starts_with("="))
      range->SetFormula(Variant(value));
    else
      range->SetValue(Variant(value));
  };
}
Step Bold(const char* address) {
  return [=](Workbook& book) {
    book.Worksheets()->Item("Data")->Range(address)->Font()->SetBold(true);
  };
}
Step Copy(const char* from, const char* to) {
  return [=](Workbook& book) {
    auto data = book.Worksheets()->Item("Data");
    data->Range(from)->Copy(data->Range(to));
  };
}
Step Validate(const char* address) {
  return [=](Workbook& book) {
    book.Worksheets()->Item("Data")->Range(address)->Validation()->Add(
        xlValidateWholeNumber, xlValidAlertStop, xlBetween, "=$A$1", "=A3");
  };
}

// A run's column and rows.
std::array<long, 3> RunRows(const GroupRun& run) {
  return {run.column, run.top, run.bottom};
}

class EditCostMarksHoldTest : public ExcelTest {
 protected:
  EditCostMarksHoldTest() {
    Fill(*book);
    everyRow = excel->Workbooks()->Add();
    Fill(*everyRow);
  }

  // What every cell of both sheets shows, as a program reads it.
  static std::map<std::string, std::string> Formulas(Workbook& of) {
    std::map<std::string, std::string> formulas;
    for (const char* name : {"Data", "Other"}) {
      auto sheet = of.Worksheets()->Item(name);
      for (long r = 1; r <= kRows + 8; ++r)
        for (long c = 1; c <= kColumns; ++c)
          if (auto text = automation::CStr(sheet->Cells(r, c)->Formula()); !text.empty())
            formulas[std::string(name) + "!" + sheet->Cells(r, c)->Address(false, false)] = text;
    }
    return formulas;
  }

  // The step on both workbooks: `book` as the marks let it, `everyRow` with every row visited.
  void Run(const Step& step) {
    for (const auto& s : everyRow->model().sheets()) s->plainRows().ForgetAll();
    step(*book);
    step(*everyRow);
  }

  std::shared_ptr<Workbook> everyRow;
};

TEST_F(EditCostMarksHoldTest, EveryFormulaFollowsAsIfEveryRowWereVisited) {
  const std::vector<std::pair<const char*, Step>> steps = {
      {"rows inserted", Insert("3:4")},
      {"a value over a formula", Write("B6", "7")},
      {"a formula naming another row", Write("C7", "=A11+1")},
      {"a row inserted under it", Insert("9:9")},
      {"cells made bold", Bold("A2:E5")},
      {"a column inserted", Insert("C:C")},
      {"a row deleted", Delete("2:2")},
      {"formulas pasted", Copy("B3:F4", "B12")},
      {"a row inserted over the paste", Insert("13:13")},
      {"cells shifted down", Insert("B4:B5", xlDown)},
      {"a row deleted after the shift", Delete("7:7")},
      {"cells shifted right", Insert("A6:B6", xlToRight)},
      {"a formula naming a column far right", Write("D8", "=M8+A8")},
      {"a column inserted right of the formulas", Insert("L:L")},
      {"a column deleted left of them", Delete("B:B")},
      {"a row inserted after the columns", Insert("5:5")},
      {"cells shifted up", Delete("C3:C4", xlUp)},
      {"cells shifted left", Delete("B9:B9", xlToLeft)},
      {"a validation", Validate("D11:E11")},
      {"a row inserted above it", Insert("10:10")},
      {"a column deleted right of everything", Delete("O:O")},
      {"rows deleted at the top", Delete("1:2")},
  };
  for (const auto& [what, step] : steps) {
    Run(step);
    ASSERT_EQ(Formulas(*book), Formulas(*everyRow)) << "after " << what;
  }
}

TEST_F(EditCostMarksHoldTest, AWriteForgetsOnlyTheRowsItWrites) {
  SheetModel& data = sheet->model();
  sheet->Range("20:20")->Insert();  // the edit visits every row once, and marks them
  ASSERT_TRUE(data.plainRows().Hold());
  const std::vector<std::int32_t> marked = data.plainRows().Unknown();
  // The rows naming other rows (5 and 10 name the row above) and the total stay unknown.
  EXPECT_EQ(marked, (std::vector<std::int32_t>{5, 10, 15}));

  // What gives no cell a formula forgets nothing.
  sheet->Range("A2:E8")->Font()->SetBold(true);
  sheet->Range("3:3")->Font()->SetItalic(true);
  sheet->Range("C:C")->Font()->SetBold(true);
  sheet->Range("B:B")->SetColumnWidth(20);
  sheet->Range("A4")->AddComment("checked");
  EXPECT_TRUE(data.plainRows().Hold());
  EXPECT_EQ(data.plainRows().Unknown(), marked);

  // A value makes no formula less plain; a paste forgets the rows it writes; a formula naming
  // another row filled down makes a run, which lists no row.
  sheet->Range("A7")->SetValue(Variant(3.0));
  sheet->Range("B8:B9")->SetFormula(Variant("=A1"));
  sheet->Range("B2:C2")->Copy(sheet->Range("B12"));
  EXPECT_TRUE(data.plainRows().Hold());
  EXPECT_EQ(data.plainRows().Unknown(), (std::vector<std::int32_t>{5, 10, 12, 15}));
  ASSERT_EQ(data.plainRows().runs().size(), 1u);
  EXPECT_EQ(RunRows(data.plainRows().runs()[0]), (std::array<long, 3>{2, 8, 9}));

  // The next edit marks them again: a row written with plain cells only is known plain; the
  // pasted fixed reference ($A$2 in row 12) names another row; the run stays.
  sheet->Range("30:30")->Delete();
  EXPECT_EQ(data.plainRows().Unknown(), (std::vector<std::int32_t>{5, 10, 12, 15}));
  ASSERT_EQ(data.plainRows().runs().size(), 1u);
  EXPECT_EQ(RunRows(data.plainRows().runs()[0]), (std::array<long, 3>{2, 8, 9}));
}

// The columns of the row's cells, left to right.
std::vector<long> CellColumns(Workbook& book, long row) {
  const SheetModel& data = book.Worksheets()->Item("Data")->model();
  std::vector<long> columns;
  if (auto it = data.rows().find(row); it != data.rows().end())
    for (const Cell& cell : it->second.cells) columns.push_back(cell.column);
  return columns;
}

// A column edit right of every cell walks no row; a cell made right of the others, whichever way
// it is made, must still move with a column inserted left of it and come back as it is deleted.
TEST_F(EditCostMarksHoldTest, AColumnEditMovesACellMadeRightOfTheOthersAnyWay) {
  auto data = [](Workbook& book) { return book.Worksheets()->Item("Data"); };
  const std::vector<std::pair<const char*, Step>> ways = {
      {"a value", Write("T20", "7")},
      {"a formula", Write("T20", "=A1")},
      {"a format", Bold("T20")},
      {"a comment", [&](Workbook& book) { data(book)->Range("T20")->AddComment("checked"); }},
      {"a paste", Copy("D1:E1", "S20")},
      {"a validation", Validate("T20")},
      {"a row formatted across a formatted column",
       [&](Workbook& book) {
         data(book)->Range("T:T")->Font()->SetBold(true);
         data(book)->Range("20:20")->Font()->SetItalic(true);
       }},
      {"a column formatted across a formatted row",
       [&](Workbook& book) {
         data(book)->Range("20:20")->Font()->SetItalic(true);
         data(book)->Range("T:T")->Font()->SetBold(true);
       }},
  };
  for (const auto& [way, make] : ways) {
    auto made = excel->Workbooks()->Add();
    Fill(*made);
    // An edit right of every cell: nothing moves, and the sheet knows where its cells end.
    data(*made)->Range("Q:Q")->Insert();
    data(*made)->Range("Q:Q")->Delete();
    make(*made);
    const std::vector<long> before = CellColumns(*made, 20);
    ASSERT_FALSE(before.empty()) << way;
    std::vector<long> moved = before;
    for (long& column : moved) column += column >= 18 ? 1 : 0;
    data(*made)->Range("R:R")->Insert();
    EXPECT_EQ(CellColumns(*made, 20), moved) << way;
    data(*made)->Range("R:R")->Delete();
    EXPECT_EQ(CellColumns(*made, 20), before) << way;
    made->Close(false);
  }
}

}  // namespace
}  // namespace platform::excel
