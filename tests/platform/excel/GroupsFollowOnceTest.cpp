// A column filled with one formula, whatever the formula names, holds it once, and an edit follows
// it once for the cells it moves alike: the column splits only where its cells come to read
// otherwise, and every cell reads as it would holding its formula alone.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation/Conversions.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/WorkbookModel.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "tests/platform/excel/ExcelTestSupport.h"
#include "tests/support/Errors.h"

namespace platform::excel {
namespace {

using automation::Variant;

constexpr long kTop = 2, kBottom = 41;

// A workbook of two sheets, Data (numbers in A, the formulas in F) and Other (a table to look in).
struct Book {
  std::shared_ptr<Workbook> book;
  std::shared_ptr<Worksheet> data, other;

  explicit Book(const std::shared_ptr<Workbook>& made) : book(made) {
    data = book->Worksheets()->Item(1);
    data->SetName("Data");
    other = book->Worksheets()->Add(nullptr, data);
    other->SetName("Other");
    data->Range("A2:A41")->SetValue(Variant(3.0));
    data->Range("K1")->SetValue(Variant(2.0));
    other->Range("A1:B50")->SetValue(Variant(5.0));
    book->Names()->Add("rate", Variant("=Data!$K$1"));
  }

  // Every formula of every sheet, by sheet, row and column.
  std::map<std::string, std::string> Formulas() const {
    std::map<std::string, std::string> all;
    auto sheets = book->Worksheets();
    for (long index = 1; index <= sheets->Count(); ++index) {
      const auto s = sheets->Item(index);
      for (const auto& [row, cells] : std::as_const(s->model()).rows())
        for (const Cell& cell : cells.cells)
          if (cell.formula())
            all[s->Name() + "!" + std::to_string(row) + "," + std::to_string(cell.column)] =
                automation::CStr(s->Cells(row, cell.column)->Formula());
    }
    return all;
  }

  // The most formulas any column of Data holds between its cells.
  std::size_t MostFormulasInAColumn() const {
    std::map<long, std::set<const void*>> held;
    for (const auto& [row, cells] : std::as_const(data->model()).rows())
      for (const Cell& cell : cells.cells)
        if (const CellFormula* f = cell.formula()) held[cell.column].insert(f);
    std::size_t most = 0;
    for (const auto& [column, formulas] : held) most = std::max(most, formulas.size());
    return most;
  }
};

class GroupsFollowOnce : public ExcelTest {
 protected:
  ModelAccount& Account() { return book->model().account(); }
  std::string FormulaOf(long row, long column) {
    return automation::CStr(sheet->Cells(row, column)->Formula());
  }
};

// A long formula repeated: `part` (a formula's text without "=") joined by "+" to `bytes`.
std::string Repeated(const std::string& part, std::size_t bytes) {
  std::string text = "=" + part;
  while (text.size() < bytes) text += "+" + part;
  return text;
}

TEST_F(GroupsFollowOnce, AnEditWritesOutOnlyWhatTheSplitNeedsAndChargesItFirst) {
  constexpr std::size_t kText = 200 << 10;
  NewBookUnderLimit(4);
  // Each cell sums the forty rows up to its own: its range's first row is far above it.
  sheet->Range("C40:C139")->SetFormula(Variant(Repeated("SUM(A1:A40)", kText)));
  const std::uint64_t filled = Account().held();
  ASSERT_LT(filled, 3 * kText) << "one text for the column";

  // A row inserted above every cell moves them and all they name alike: the column's one formula
  // follows once.
  sheet->Range("1:1")->Insert();
  EXPECT_TRUE(FormulaOf(140, 3).starts_with("=SUM(A101:A140)+SUM(A101:A140)+"));
  EXPECT_LT(Account().held(), filled + 2 * kText);

  // Rows deleted among the ranges' first rows shrink each range its own way: 28 cells whose own
  // texts pass the limit. Refused, and nothing changed.
  book->SetSaved(true);
  const std::string before = FormulaOf(60, 3);
  EXPECT_EQ(testing_support::ErrorNumberOf([&] { sheet->Range("4:31")->Delete(); }),
            automation::err::kOutOfMemory);
  EXPECT_EQ(FormulaOf(60, 3), before);
  EXPECT_TRUE(book->Saved());

  // Under a larger limit the same edit is taken, each of those cells with its own text.
  NewBookUnderLimit(64);
  sheet->Range("C40:C139")->SetFormula(Variant(Repeated("SUM(A1:A40)", kText)));
  sheet->Range("3:30")->Delete();
  const struct {
    long row;
    const char* starts;
  } shrunk[] = {{12, "=SUM(A1:A12)+"}, {13, "=SUM(A2:A13)+"}, {14, "=SUM(A3:A14)+"},
                {42, "=SUM(A3:A42)+"}, {43, "=SUM(A4:A43)+"}, {111, "=SUM(A72:A111)+"}};
  for (const auto& cell : shrunk)
    EXPECT_TRUE(FormulaOf(cell.row, 3).starts_with(cell.starts)) << cell.row;
}

TEST_F(GroupsFollowOnce, EveryShapeReadsThroughEveryEditAsItsCellsHoldingTheirOwn) {
  const char* shapes[] = {
      "=A2*$K$1",                               // a fixed cell
      "=F1+A2",                                 // the row above: a running total
      "=A2/SUM($A$2:$A$41)",                    // a fixed range
      "=SUM($A$2:A2)",                          // a range with one end fixed
      "=Other!$B$3*A2",                         // another sheet's fixed cell
      "=VLOOKUP(A2,Other!$A$1:$B$50,2,FALSE)",  // a lookup into another sheet's fixed range
      "=Other!A2+A2",                           // another sheet's rows
      "=A3-A1+A$1",                             // rows below and above, a fixed row
      "=rate*A2",                               // a Name
      "=SUM(A:A)-A2+SUM($1:$1)",                // whole columns and rows
  };
  struct Edit {
    const char* what;
    std::function<void(Book&)> make;
  } const edits[] = {
      {"a row inserted above all", [](Book& b) { b.data->Range("1:1")->Insert(); }},
      {"rows inserted inside", [](Book& b) { b.data->Range("10:11")->Insert(); }},
      {"a row inserted below", [](Book& b) { b.data->Range("100:100")->Insert(); }},
      {"a row deleted above the fixed cell", [](Book& b) { b.data->Range("1:1")->Delete(); }},
      {"rows deleted inside", [](Book& b) { b.data->Range("20:22")->Delete(); }},
      {"rows deleted across the end", [](Book& b) { b.data->Range("38:45")->Delete(); }},
      {"a column inserted", [](Book& b) { b.data->Range("A:A")->Insert(); }},
      {"a column deleted", [](Book& b) { b.data->Range("A:A")->Delete(); }},
      {"cells shifted down beside", [](Book& b) { b.data->Range("A5:A7")->Insert(xlDown); }},
      {"cells of the column shifted up", [](Book& b) { b.data->Range("F30")->Delete(xlUp); }},
      {"rows inserted on the other sheet", [](Book& b) { b.other->Range("1:2")->Insert(); }},
      {"a row deleted on the other sheet", [](Book& b) { b.other->Range("3:3")->Delete(); }},
      {"the other sheet renamed", [](Book& b) { b.other->SetName("Other Sheet"); }},
      {"the Name deleted", [](Book& b) { b.book->Names()->Item("rate")->Delete(); }},
  };
  for (const char* shape : shapes) {
    Book lean(excel->Workbooks()->Add());
    Book eager(excel->Workbooks()->Add());
    lean.data->Range("F2:F41")->SetFormula(Variant(shape));
    EXPECT_EQ(lean.MostFormulasInAColumn(), 1u) << shape;
    // Written a cell at a time from the bottom up, no cell joins another's formula.
    for (long row = kBottom; row >= kTop; --row) {
      const std::string cell = "F" + std::to_string(row);
      eager.data->Range(cell)->SetFormula(lean.data->Range(cell)->Formula());
    }
    ASSERT_EQ(lean.Formulas(), eager.Formulas()) << shape;
    for (const Edit& edit : edits) {
      const std::size_t before = lean.MostFormulasInAColumn();
      edit.make(lean);
      edit.make(eager);
      EXPECT_EQ(lean.Formulas(), eager.Formulas()) << shape << ", " << edit.what;
      EXPECT_LE(lean.MostFormulasInAColumn(), before + 2) << shape << ", " << edit.what;
    }
  }
}

// A column's one formula that no edit walks (a run of the sheet's marks) reads right whatever
// befell its cells between edits: cells given other content, copies of them that hold its
// formula too, the sheet copied. Each case then goes through edits that move the run's rows.
TEST_F(GroupsFollowOnce, ARunReadsRightWhateverBefellItsCellsBetweenEdits) {
  struct Step {
    const char* what;
    std::function<void(Book&)> make;
  };
  const Step befell[] = {
      {"nothing", [](Book&) {}},
      {"a cell given a value", [](Book& b) { b.data->Range("F10")->SetValue(Variant(7.0)); }},
      {"a cell given a comment", [](Book& b) { b.data->Range("F10")->AddComment("checked"); }},
      {"a cell given another formula",
       [](Book& b) { b.data->Range("F10")->SetFormula(Variant("=A1")); }},
      {"a cell given its formula again",
       [](Book& b) { b.data->Range("F10")->SetFormula(b.data->Range("F10")->Formula()); }},
      {"cells cleared", [](Book& b) { b.data->Range("F15:F18")->ClearContents(); }},
      {"cells copied to another column",
       [](Book& b) { b.data->Range("F10:F12")->Copy(b.data->Range("H3")); }},
      {"cells copied to the other sheet",
       [](Book& b) { b.data->Range("F10:F12")->Copy(b.other->Range("D5")); }},
      {"rows copied and inserted",
       [&](Book& b) {
         b.data->Rows(12)->Copy();
         b.data->Range("30:31")->Insert();
         excel->SetCutCopyMode(false);
       }},
      {"the sheet copied", [](Book& b) { b.data->Copy(nullptr, b.data); }},
  };
  const Step edits[] = {
      {"a row inserted above all", [](Book& b) { b.data->Range("1:1")->Insert(); }},
      {"rows deleted inside", [](Book& b) { b.data->Range("20:22")->Delete(); }},
      {"rows inserted inside", [](Book& b) { b.data->Range("10:11")->Insert(); }},
      {"a row deleted above the fixed cell", [](Book& b) { b.data->Range("1:1")->Delete(); }},
      {"cells of the column shifted up", [](Book& b) { b.data->Range("F25")->Delete(xlUp); }},
      {"rows inserted below", [](Book& b) { b.data->Range("12:12")->Insert(); }},
  };
  for (const char* shape : {"=A2*$K$1", "=F1+A2", "=A2/SUM($A$2:$A$41)"})
    for (const Step& step : befell) {
      Book lean(excel->Workbooks()->Add());
      Book eager(excel->Workbooks()->Add());
      lean.data->Range("F2:F41")->SetFormula(Variant(shape));
      for (long row = kBottom; row >= kTop; --row) {
        const std::string cell = "F" + std::to_string(row);
        eager.data->Range(cell)->SetFormula(lean.data->Range(cell)->Formula());
      }
      ASSERT_EQ(lean.data->model().plainRows().runs().size(), 1u) << shape;
      step.make(lean);
      step.make(eager);
      for (const Step& edit : edits) {
        edit.make(lean);
        edit.make(eager);
        ASSERT_EQ(lean.Formulas(), eager.Formulas()) << shape << ", " << step.what << ", "
                                                     << edit.what;
      }
    }
}

// A column written a cell at a time holds one formula, and the first edit gathers it into a run:
// from then on no edit lists its rows, and each cell reads as its own would.
TEST_F(GroupsFollowOnce, AColumnWrittenACellAtATimeIsGatheredIntoARun) {
  Book lean(excel->Workbooks()->Add());
  Book eager(excel->Workbooks()->Add());
  const long last = 200;
  for (long row = kTop; row <= last; ++row) {
    const std::string cell = "F" + std::to_string(row);
    const Variant formula("=A" + std::to_string(row) + "*$K$1+F" + std::to_string(row - 1));
    lean.data->Range(cell)->SetFormula(formula);
  }
  for (long row = last; row >= kTop; --row) {
    const std::string cell = "F" + std::to_string(row);
    eager.data->Range(cell)->SetFormula(lean.data->Range(cell)->Formula());
  }
  PlainRows& marks = lean.data->model().plainRows();
  EXPECT_TRUE(marks.runs().empty());
  EXPECT_EQ(marks.Unknown().size(), static_cast<std::size_t>(last - kTop + 1));

  for (Book* b : {&lean, &eager}) b->data->Range("1:1")->Insert();
  ASSERT_EQ(lean.Formulas(), eager.Formulas());
  ASSERT_EQ(marks.runs().size(), 1u);
  EXPECT_EQ(marks.runs()[0].top, kTop + 1);
  EXPECT_EQ(marks.runs()[0].bottom, last + 1);
  EXPECT_TRUE(marks.Unknown().empty());

  // A row deleted in the middle moves half the run and splits none of it: only the one cell
  // whose row above went lists its row.
  for (Book* b : {&lean, &eager}) b->data->Range("100:100")->Delete();
  ASSERT_EQ(lean.Formulas(), eager.Formulas());
  EXPECT_EQ(lean.MostFormulasInAColumn(), 2u);
  EXPECT_EQ(marks.Unknown(), std::vector<std::int32_t>{100});
  EXPECT_EQ(marks.runs()[0].bottom, last);

  // Cleared, the column leaves no run behind once the next edit comes.
  lean.data->Range("F:F")->ClearContents();
  lean.data->Range("1:1")->Insert();
  EXPECT_TRUE(marks.runs().empty());
}

}  // namespace
}  // namespace platform::excel
