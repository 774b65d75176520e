// A copy costs what it changes: an empty block tiled over any destination, the whole sheet
// included, costs what clearing the cells there costs (not one step per copy: a sheet holds 17
// billion copies of one cell); a block with contents costs what its copies write; and copies past
// what the model may hold are refused before anything changes.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "ExcelTestSupport.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/WorkbookModel.h"

namespace platform::excel {
namespace {

using automation::Variant;

// A wall clock the old one-copy-at-a-time paste (about an hour for the whole sheet) cannot meet
// and the clearing meets in well under a second, sanitizers and a busy machine included.
constexpr auto kGenerous = std::chrono::seconds(60);

class CopiesBoundedCostTest : public ExcelTest {
 protected:
  // Cells inside and outside the destinations below, with a value, a formula, a comment and a
  // format, so that a clear which misses a kind of cell shows.
  void FillCells() {
    sheet->Range("A1")->SetValue(Variant("kept left"));
    sheet->Range("C5")->SetValue(Variant(5.0));
    sheet->Range("D7")->SetFormula(Variant("=C5*2"));
    sheet->Range("E9")->AddComment("note");
    sheet->Range("XFD1048576")->SetValue(Variant("last"));
  }
  // Whether the sheet holds a cell there (a value, a formula, a comment or a format).
  bool Holds(const char* address) {
    const auto range = sheet->Range(address);
    return sheet->model().FindCell(range->Row(), range->Column()) != nullptr;
  }
  std::string FormulaOf(const char* address) {
    return automation::CStr(sheet->Range(address)->Formula());
  }
};

TEST_F(CopiesBoundedCostTest, AnEmptyBlockOverTheWholeSheetClearsItInTimeBoundedByItsCells) {
  const struct {
    const char* source;
    const char* destination;
    bool leftColumnKept;
  } cases[] = {
      {"Z1", "A1:XFD1048576", false},
      {"Z1:Z2", "B1:XFD1048576", true},
      {"Z1", "B1:B1048576", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " onto " + c.destination);
    FillCells();
    const bool wholeWidth = std::string(c.destination).ends_with("XFD1048576");
    const auto start = std::chrono::steady_clock::now();
    sheet->Range(c.source)->Copy(sheet->Range(c.destination));
    EXPECT_LT(std::chrono::steady_clock::now() - start, kGenerous);
    EXPECT_EQ(Holds("A1"), c.leftColumnKept);
    EXPECT_EQ(Holds("C5"), !wholeWidth);
    EXPECT_EQ(Holds("D7"), !wholeWidth);
    EXPECT_EQ(Holds("E9"), !wholeWidth);
    EXPECT_EQ(Holds("XFD1048576"), !wholeWidth);
    sheet->Cells()->Clear();
  }
}

TEST_F(CopiesBoundedCostTest, TiledCopiesWriteEachCellAsOneCopyAtATimeWould) {
  // A block of two rows and two columns: a value, a relative formula, a fixed one and an empty
  // cell, tiled twice down and twice across over cells that held something.
  sheet->Range("A1")->SetValue(Variant(1.0));
  sheet->Range("B1")->SetFormula(Variant("=A1+$A$1"));
  sheet->Range("A2")->SetFormula(Variant("=B1*2"));
  sheet->Range("D5:G8")->SetValue(Variant("old"));
  sheet->Range("H6")->SetValue(Variant("beside"));
  sheet->Range("A1:B2")->Copy(sheet->Range("D5:G8"));
  const struct {
    const char* cell;
    const char* formula;
  } expected[] = {
      {"D5", "1"}, {"E5", "=D5+$A$1"}, {"F5", "1"},     {"G5", "=F5+$A$1"}, {"D6", "=E5*2"},
      {"E6", ""},  {"F6", "=G5*2"},    {"G6", ""},      {"D7", "1"},        {"E7", "=D7+$A$1"},
      {"F7", "1"}, {"G7", "=F7+$A$1"}, {"D8", "=E7*2"}, {"E8", ""},         {"F8", "=G7*2"},
      {"G8", ""},  {"H6", "beside"},
  };
  for (const auto& e : expected) EXPECT_EQ(FormulaOf(e.cell), e.formula) << e.cell;
}

TEST_F(CopiesBoundedCostTest, CopiesPastWhatTheModelMayHoldAreRefusedBeforeAnythingChanges) {
  FillCells();
  sheet->Range("Z1")->SetValue(Variant(1.0));
  sheet->Range("Z3")->SetValue(Variant(3.0));
  const std::uint64_t held = book->model().account().held();
  for (const char* copy : {"Z1", "Z1:Z2", "Z2:Z3"}) {
    SCOPED_TRACE(copy);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ErrorOf([&] { sheet->Range(copy)->Copy(sheet->Range("A1:XFD1048576")); }),
              automation::err::kOutOfMemory);
    EXPECT_LT(std::chrono::steady_clock::now() - start, kGenerous);
    EXPECT_EQ(book->model().account().held(), held);
    EXPECT_EQ(FormulaOf("C5"), "5");
    EXPECT_TRUE(Holds("E9"));
    EXPECT_EQ(FormulaOf("XFD1048576"), "last");
  }
}

TEST_F(CopiesBoundedCostTest, TheCopiedTextIsMadeFromTheCellsHeldAndRefusedPastTheLimit) {
  // Other programs see a line per row and a tab between cells, up to the last row and column in
  // use; the rows and cells the sheet does not hold cost no look of their own.
  sheet->Range("A1")->SetValue(Variant("a"));
  sheet->Range("C2")->SetValue(Variant(2.0));
  sheet->Range("A1:F9")->Copy();
  EXPECT_EQ(machine.machine().clipboard().GetText(), "a\t\t\r\n\t\t2\r\n");
  sheet->Range("B2:C3")->Copy();
  EXPECT_EQ(machine.machine().clipboard().GetText(), "\t2\r\n");
  // Cells in the first and the last cell of the sheet: the text of a whole-sheet copy would
  // hold 17 billion tabs, more than the model may hold. Refused before the clipboard changes.
  sheet->Range("XFD1048576")->SetValue(Variant("last"));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ErrorOf([&] { sheet->Cells()->Copy(); }), automation::err::kOutOfMemory);
  EXPECT_LT(std::chrono::steady_clock::now() - start, kGenerous);
  EXPECT_EQ(machine.machine().clipboard().GetText(), "\t2\r\n");
}

}  // namespace
}  // namespace platform::excel
