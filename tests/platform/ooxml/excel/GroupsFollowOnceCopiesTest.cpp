// Copies of a column's cells that hold one formula between them hold one formula between them
// too, so that a small file whose one long shared formula covers a column costs, copied and
// inserted, what its copies hold: each road is taken with the heap within the model limit, or
// refused with 7 and nothing changed, the workbook's Saved flag included. And a cell of a group
// kept as its file wrote it finds its group's text where the file put it, not by a walk of the
// sheet from its top.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "MinimalWorkbook.h"
#include "platform/automation/AutomationError.h"
#include "platform/excel/Excel.h"
#include "platform/excel/FormulaText.h"
#include "platform/ooxml/ModelLimits.h"
#include "platform/system/Registry.h"
#include "tests/support/PeakMemory.h"

namespace platform::ooxml::excel {
namespace {

using automation::Variant;
using platform::excel::Cell;
using platform::excel::CellFormula;
using platform::excel::Worksheet;
using testing_support::HeapBytes;
using testing_support::PeakMegabytes;

// "A1+A1+...+A1", some 350 KB: every reference in it moves as the cell holding it moves. A
// hundred cells each holding its own would hold 35 MB.
constexpr long kTerms = 116500;
std::string Terms(const std::string& reference, long terms) {
  std::string text;
  text.reserve(terms * (reference.size() + 1));
  for (long k = 0; k < terms; ++k) {
    if (k) text += '+';
    text += reference;
  }
  return text;
}

// C2:C101 share a long formula of `terms` terms, which the file writes once, in C2.
std::string LongGroupWorkbook(long terms) {
  std::string rows;
  for (int row = 2; row <= 101; ++row) {
    const std::string r = std::to_string(row);
    rows += "<row r=\"" + r + "\"><c r=\"C" + r + "\"><f t=\"shared\" si=\"0\"" +
            (row == 2 ? " ref=\"C2:C101\">" + Terms("A1", terms) + "</f>" : "/>") +
            "<v>1</v></c></row>";
  }
  return MinimalWorkbook("<sheetData>" + rows + "</sheetData>");
}

// Every cell of the sheet: where it is, which formula it holds and that formula's size, its value.
using CellState = std::tuple<long, long, const void*, std::size_t, platform::excel::CellValue>;
std::vector<CellState> StateOf(const Worksheet& sheet) {
  std::vector<CellState> state;
  for (const auto& [row, data] : sheet.model().rows())
    for (const Cell& cell : data.cells) {
      const CellFormula* formula = cell.formula();
      state.emplace_back(row, cell.column, formula, formula ? formula->text.size() : 0, cell.value);
    }
  return state;
}

const CellFormula* Held(const Worksheet& sheet, long row, long column) {
  const Cell* cell = sheet.model().FindCell(row, column);
  return cell ? cell->formula() : nullptr;
}

struct CopyCase {
  const char* name;
  std::function<void(Worksheet&)> copy;
  // The copies: their column, first and last row, and the reference the first one's terms name.
  long column, top, bottom;
  const char* firstTerm;
};

void PrintTo(const CopyCase& c, std::ostream* out) {
  *out << c.name;
}

const CopyCase kCopies[] = {
    {"RowsCopiedAndInserted",
     [](Worksheet& sheet) {
       sheet.Rows(50)->Copy();
       sheet.Range("200:299")->Insert();
     },
     3, 200, 299, "A199"},
    {"CellsCopiedToAnotherColumn",
     [](Worksheet& sheet) { sheet.Range("C2:C101")->Copy(sheet.Range("E2")); }, 5, 2, 101, "C1"},
    {"CellsPastedTwiceDown",
     [](Worksheet& sheet) {
       sheet.Range("C2:C101")->Copy();
       sheet.Paste(sheet.Range("F301:F500"));
     },
     6, 301, 500, "D300"},
};

class GroupsFollowOnceCopies : public OutsideWorkbookTest,
                               public ::testing::WithParamInterface<CopyCase> {
 protected:
  void SetLimit(std::uint32_t megabytes) {
    machine_->registry().CreateKey(system::Hive::CurrentUser, kModelLimitsKey);
    machine_->registry().SetValue(system::Hive::CurrentUser, kModelLimitsKey, "MaxModelMegabytes",
                                  system::RegistryValue::Dword(megabytes));
  }

  std::shared_ptr<platform::excel::Workbook> OpenLongGroup(long terms) {
    const std::string path = system::JoinPath(folder_, "Long.xlsx");
    machine_->files().WriteFile(path, LongGroupWorkbook(terms));
    excel_ = fixture_.CreateExcel();
    return excel_->Workbooks()->Open(path);
  }

  std::shared_ptr<platform::excel::Application> excel_;
};

// Under a limit that every copy's own text would fit (40 MB), the copies are made holding one
// formula between them, and the heap holds little more than one text more than it did.
TEST_P(GroupsFollowOnceCopies, CopiesOfALongGroupHoldOneFormulaWithinTheLimit) {
  SetLimit(40);
  auto book = OpenLongGroup(kTerms);
  auto sheet = book->Worksheets()->Item(1);
  const std::size_t before = HeapBytes();
  GetParam().copy(*sheet);
  EXPECT_LT(HeapBytes() - before, std::size_t{8} << 20)
      << "the copies were given texts of their own";
  EXPECT_LE(book->model().account().held(), book->model().account().limit());

  const CopyCase& c = GetParam();
  const CellFormula* first = Held(*sheet, c.top, c.column);
  ASSERT_NE(first, nullptr);
  for (long row = c.top + 1; row <= c.bottom; ++row)
    ASSERT_EQ(Held(*sheet, row, c.column), first) << "row " << row;
  // Each copy shows its source's formula moved as far as it went.
  for (const long row : {c.top, c.top + 1, c.bottom}) {
    const std::string formula = sheet->Cells(row, c.column)->Formula().AsString();
    const std::string term = platform::excel::ShiftReferences(c.firstTerm, row - c.top, 0);
    EXPECT_EQ(formula.size(), 1 + kTerms * (term.size() + 1) - 1) << "row " << row;
    EXPECT_EQ(formula.substr(0, term.size() + 2), "=" + term + "+") << "row " << row;
    EXPECT_EQ(formula.substr(formula.size() - term.size() - 1), "+" + term) << "row " << row;
  }
  EXPECT_FALSE(book->Saved());
  book->Close(false);
}

// Under a limit that has no room for one more copy of the text (700 KB under 1 MB), each road is
// refused with 7 before anything changes, without the copies' texts made on the way.
TEST_P(GroupsFollowOnceCopies, CopiesPastALimitTooSmallForOneTextAreRefusedAndNothingChanges) {
  SetLimit(1);
  auto book = OpenLongGroup(2 * kTerms);
  auto sheet = book->Worksheets()->Item(1);
  const std::vector<CellState> state = StateOf(*sheet);
  const long before = PeakMegabytes();
  try {
    GetParam().copy(*sheet);
    ADD_FAILURE() << "the copies were made";
  } catch (const automation::AutomationError& error) {
    EXPECT_EQ(error.number(), 7);
    EXPECT_EQ(error.description(), "Out of memory");
  }
  EXPECT_LT(PeakMegabytes() - before, 32);
  EXPECT_TRUE(StateOf(*sheet) == state);
  EXPECT_TRUE(book->Saved());
  book->Close(false);
}

INSTANTIATE_TEST_SUITE_P(GroupsFollowOnce, GroupsFollowOnceCopies, ::testing::ValuesIn(kCopies),
                         [](const auto& info) { return std::string(info.param.name); });

class GroupsFollowOnceKept : public OutsideWorkbookTest {};

// A sheet filled rightwards row by row: a group along each row, kept as the file wrote it. A cell
// planted above them holds group 900's index with another text, as no file writes it: a cell
// that looked for its group's text by a walk from the sheet's top would take that one.
TEST_F(GroupsFollowOnceKept, ACellOfAKeptGroupFindsItsTextWhereTheFileWroteIt) {
  std::string rows;
  for (int row = 2; row <= 1000; ++row) {
    const std::string r = std::to_string(row);
    rows += "<row r=\"" + r + "\"><c r=\"A" + r + "\"><f t=\"shared\" ref=\"A" + r + ":D" + r +
            "\" si=\"" + r + "\">$F$1*" + r + "</f><v>1</v></c>";
    for (const char* column : {"B", "C", "D"})
      rows +=
          "<c r=\"" + std::string(column) + r + "\"><f t=\"shared\" si=\"" + r + "\"/><v>1</v></c>";
    rows += "</row>";
  }
  const std::string path = system::JoinPath(folder_, "Rows.xlsx");
  machine_->files().WriteFile(path, MinimalWorkbook("<sheetData>" + rows + "</sheetData>"));
  auto excel = fixture_.CreateExcel();
  auto book = excel->Workbooks()->Open(path);
  auto sheet = book->Worksheets()->Item(1);
  sheet->model().GetOrCreateCell(1, 8).SetFormula(CellFormula{"$Z$9", R"(t="shared" si="900")", 1});
  EXPECT_EQ(sheet->Range("D900")->Formula().AsString(), "=$F$1*900");
  EXPECT_EQ(sheet->Range("B1000")->Formula().AsString(), "=$F$1*1000");
  // A group taken apart (its first cell given a value) leaves its other cells their formulas,
  // and the other groups theirs.
  sheet->Range("A999")->SetValue(Variant(5.0));
  EXPECT_EQ(sheet->Range("C999")->Formula().AsString(), "=$F$1*999");
  EXPECT_EQ(sheet->Range("C998")->Formula().AsString(), "=$F$1*998");
  book->Close(false);
}

class GroupsFollowOnceRead : public OutsideWorkbookTest {};

// A column a file writes as one shared group, and one it writes a text a cell, are each read as a
// run of the sheet's marks: the rows stay unlisted, and an edit moves them as it moves the cells.
TEST_F(GroupsFollowOnceRead, AColumnAFileWritesIsReadAsARun) {
  std::string rows;
  for (int row = 2; row <= 101; ++row) {
    const std::string r = std::to_string(row), above = std::to_string(row - 1);
    rows += "<row r=\"" + r + "\"><c r=\"A" + r + "\"><v>" + r + "</v></c><c r=\"C" + r +
            "\"><f t=\"shared\" si=\"0\"" +
            (row == 2 ? " ref=\"C2:C101\">$F$1*A2</f>" : "/>") + "<v>1</v></c><c r=\"D" + r +
            "\"><f>D" + above + "+A" + r + "</f><v>1</v></c></row>";
  }
  const std::string path = system::JoinPath(folder_, "Columns.xlsx");
  machine_->files().WriteFile(path, MinimalWorkbook("<sheetData>" + rows + "</sheetData>"));
  auto excel = fixture_.CreateExcel();
  auto book = excel->Workbooks()->Open(path);
  auto sheet = book->Worksheets()->Item(1);
  platform::excel::PlainRows& marks = sheet->model().plainRows();
  ASSERT_EQ(marks.runs().size(), 2u);
  EXPECT_TRUE(marks.Unknown().empty());

  sheet->Range("1:1")->Insert();
  sheet->Range("51:51")->Delete();
  const struct {
    const char* cell;
    const char* formula;
  } expected[] = {{"C3", "=$F$2*A3"},   {"C50", "=$F$2*A50"}, {"C51", "=$F$2*A51"},
                  {"C101", "=$F$2*A101"}, {"D3", "=D2+A3"},    {"D50", "=D49+A50"},
                  {"D51", "=#REF!+A51"},  {"D52", "=D51+A52"}, {"D101", "=D100+A101"}};
  for (const auto& cell : expected)
    EXPECT_EQ(sheet->Range(cell.cell)->Formula().AsString(), cell.formula) << cell.cell;
  EXPECT_EQ(marks.runs().size(), 2u);
  EXPECT_EQ(marks.Unknown(), std::vector<std::int32_t>{51});
  book->Close(false);
}

}  // namespace
}  // namespace platform::ooxml::excel
