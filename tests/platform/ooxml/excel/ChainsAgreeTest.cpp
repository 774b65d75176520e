// Every chain of edits reads the same on the lean sheet (a filled column's cells sharing one
// formula, texts written for another row than their cell's, plain rows an edit skips) as on the
// same workbook held eagerly, every cell its own formula and every row visited by every edit
// (EditChainBench.h): seeded random chains, and the chains they once parted at cut short.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ChainBases.h"
#include "EditChainBench.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Constants.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "tests/support/TestMachine.h"

namespace platform::ooxml::excel::chains {
namespace {

namespace x = platform::excel;

Step On(StepKind kind, const std::string& address, std::string text = {}, long shift = 0) {
  return {.kind = kind,
          .area = x::ParseAreas(address)->front(),
          .text = std::move(text),
          .shift = shift};
}
Step Fill(const std::string& address, std::string formula) {
  return On(StepKind::kFill, address, std::move(formula));
}
Step Insert(const char* address, long shift = 0) {
  return On(StepKind::kInsert, address, {}, shift);
}
Step Delete(const char* address, long shift = 0) {
  return On(StepKind::kDelete, address, {}, shift);
}

// Cells moved up or down in a column whose texts were written for other rows, by edits that
// leave the texts as they read: each cell keeps its formula, wherever it goes.
TEST(ChainsAgreeCells, MovedCellsKeepTheirFormulas) {
  struct Case {
    const char* what;
    std::vector<Step> chain;
    const char* cell;
    const char* formula;
  };
  // Written cell by cell: B1 "=A1*2" ... B10 "=A10*2".
  std::vector<Step> byCell;
  for (int r = 1; r <= 10; ++r) {
    const std::string n = std::to_string(r);
    byCell.push_back(Fill("B" + n, "=A" + n + "*2"));
  }
  auto then = [](std::vector<Step> chain, std::vector<Step> more) {
    chain.insert(chain.end(), more.begin(), more.end());
    return chain;
  };
  const std::vector<Case> cases = {
      {"a filled column, one cell deleted up to the row its text was written for",
       {Fill("F1:F200", "=A1*2"), Delete("F127", x::xlUp)},
       "F127",
       "=A128*2"},
      {"the same, the column's last cell",
       {Fill("F1:F200", "=A1*2"), Delete("F127", x::xlUp)},
       "F199",
       "=A200*2"},
      {"a column filled from row 3, three cells deleted up",
       {Fill("B3:B20", "=SUM(A1:A3)"), Delete("B5:B7", x::xlUp)},
       "B5",
       "=SUM(A6:A8)"},
      {"whole rows of it",
       {Fill("B3:B20", "=SUM(1:1)"), Delete("B5:B7", x::xlUp)},
       "B17",
       "=SUM(18:18)"},
      {"cells written one by one, rows inserted above, then deleted up",
       then(byCell, {Insert("1:2"), Delete("B1:B5", x::xlUp)}), "B2", "=A7*2"},
      {"moved up past the sheet's first row",
       {Fill("F2:F10", "=A2"), Delete("F1:F5", x::xlUp)},
       "F1",
       "=A6"},
      {"whole rows deleted above the fill's first row",
       {Fill("F3:F10", "=A3"), Delete("1:4")},
       "F1",
       "=A1"},
      {"at the sheet's last rows",
       {Fill("F1048570:F1048576", "=A1048570*2"), Delete("F1048571:F1048572", x::xlUp)},
       "F1048571",
       "=A1048573*2"},
  };
  testing_support::TestMachine machine;
  ChainBench bench(machine.machine());
  auto excel =
      std::dynamic_pointer_cast<x::Application>(machine->classes().CreateObject(x::kExcelProgId));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto book = excel->Workbooks()->Add();
    for (const Step& step : c.chain) Apply(*book, step);
    EXPECT_EQ(automation::CStr(book->Worksheets()->Item(1)->Range(c.cell)->Formula()), c.formula);
    book->Close(false);
    const auto parted = bench.Run(c.chain);
    EXPECT_FALSE(parted) << parted->what;
  }
}

// Files as other writers leave them, and fills, whose cells read alike with every shortcut and
// none: cells that would read otherwise held as one formula, through the chains that once showed
// it.
TEST(ChainsAgreeCells, FilesAndFillsReadAlikeWithAndWithoutShortcuts) {
  struct Case {
    const char* what;
    std::vector<BaseCell> cells;
    std::vector<Step> chain;
  };
  const auto group = [](long top, long bottom, const std::string& text) {
    std::vector<BaseCell> cells;
    for (long row = top; row <= bottom; ++row)
      cells.push_back({"F" + std::to_string(row),
                       row == top ? "><f t=\"shared\" ref=\"F" + std::to_string(top) + ":F" +
                                        std::to_string(bottom) + "\" si=\"0\">" + text + "</f>"
                                  : std::string("><f t=\"shared\" si=\"0\"/>")});
    return cells;
  };
  const std::vector<Case> cases = {
      {"a fill that runs off the sheet below its second row", {}, {Fill("B1:B10", "=A1048570*2")}},
      {"a group that names a fixed cell", group(1, 12, "$A$1+A1"), {}},
      {"a group in lower case, rows deleted above it", group(200, 203, "a200*2"), {Delete("4:4")}},
      {"texts a cell whose digits differ only where they are no row",
       {{"F10", "><f>A10&amp;\"11\"</f>"},
        {"F11", "><f>A11&amp;\"11\"</f>"},
        {"F12", "><f>A12&amp;\"11\"</f>"},
        {"F13", "><f>A13&amp;\"1\"</f>"}},
       {}},
  };
  testing_support::TestMachine machine;
  ChainBench bench(machine.machine());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ChainSetup setup{BaseWorkbookWith(c.cells), x::Shortcuts::None()};
    const auto parted = bench.Run(c.chain, setup);
    EXPECT_FALSE(parted) << parted->what;
  }
}

// Seeded chains, a range of seeds a test so that they run side by side.
class ChainsAgreeSeeds : public ::testing::TestWithParam<int> {};

constexpr std::uint64_t kChainsPerTest = 20;

TEST_P(ChainsAgreeSeeds, WithEveryShortcutSomeOrNoneReadAlikeAfterEveryStep) {
  testing_support::TestMachine machine;
  ChainBench bench(machine.machine());
  const std::uint64_t first = static_cast<std::uint64_t>(GetParam()) * kChainsPerTest;
  for (std::uint64_t seed = first; seed < first + kChainsPerTest; ++seed) {
    const std::string parted = bench.RunSeed(seed, ChainSize{});
    // One chain cut short a test is enough to read: cutting costs many runs.
    ASSERT_TRUE(parted.empty()) << parted;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChainsAgreeSeeds, ::testing::Range(0, 12));

}  // namespace
}  // namespace platform::ooxml::excel::chains
