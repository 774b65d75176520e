// A shared formula's cells, held as one formula, follow edits once (rows moved, a cell of the
// group changed or cleared); copies put down (cells copied out of a group, a block inserted
// again and again) are charged to the workbook's model limit: a small file whose edit would grow
// past it has the edit refused with 7 and nothing of the workbook changed; within it the edit is
// done, every cell keeps the formula it showed, and the saved workbook opens again under that
// limit.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "CellsAsRead.h"
#include "MinimalWorkbook.h"
#include "platform/automation/AutomationError.h"
#include "platform/excel/Excel.h"
#include "platform/ooxml/ModelLimits.h"
#include "platform/system/Registry.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/PeakMemory.h"

namespace platform::ooxml::excel {
namespace {

using automation::Variant;
using platform::excel::Worksheet;
using testing_support::PeakMegabytes;

// A2:A101 sharing `master` ("B1+LEN(...)"), which the file writes once, in A2.
std::string SharedGroupWorkbook(const std::string& master) {
  std::string rows;
  for (int row = 2; row <= 101; ++row) {
    const std::string r = std::to_string(row);
    rows += "<row r=\"" + r + "\"><c r=\"A" + r + "\"><f t=\"shared\" si=\"0\"" +
            (row == 2 ? " ref=\"A2:A101\">" + master + "</f>" : "/>") + "<v>1</v></c></row>";
  }
  return MinimalWorkbook("<sheetData>" + rows + "</sheetData>");
}

// A master of about `bytes`, and the formula that a cell of its group in `row` shows (in another
// column when copied).
std::string Master(std::size_t bytes) {
  return "B1+LEN(\"" + std::string(bytes, 'x') + "\")";
}
std::string Shown(std::size_t bytes, long row, const char* column = "B") {
  return "=" + std::string(column) + std::to_string(row - 1) + "+LEN(\"" + std::string(bytes, 'x') +
         "\")";
}

// A master of about a megabyte that the group's cells cannot hold once, as a fill holds its text:
// it fixes a row, so the group stays as the file wrote it, and an edit that moves or cuts it gives
// each cell a text of its own.
std::string LongMaster() {
  return "$B$1+" + Master(1 << 20);
}

// Every cell of the sheet: where it is, its formula's size and attributes, its value.
using CellState = std::tuple<long, long, std::size_t, std::string, platform::excel::CellValue>;
std::vector<CellState> StateOf(const Worksheet& sheet) {
  std::vector<CellState> state;
  for (const auto& [row, data] : sheet.model().rows())
    for (const platform::excel::Cell& cell : data.cells) {
      const auto* formula = cell.formula();
      state.emplace_back(row, cell.column, formula ? formula->text.size() : 0,
                         formula ? formula->fileAttributes : "", cell.value);
    }
  return state;
}

using SheetEdit = std::function<void(Worksheet&)>;

class FormulaLimitsWorkbook : public OutsideWorkbookTest {
 protected:
  FormulaLimitsWorkbook() {
    machine_->registry().CreateKey(system::Hive::CurrentUser, kModelLimitsKey);
    machine_->registry().SetValue(system::Hive::CurrentUser, kModelLimitsKey, "MaxModelMegabytes",
                                  system::RegistryValue::Dword(2));
  }

  // Opens `bytes` and makes each edit: each refused with 7, the workbook as it was, and no
  // more memory taken than the limit allows.
  void ExpectRefused(const std::string& bytes,
                     const std::vector<std::pair<const char*, SheetEdit>>& edits) {
    const std::string path = system::JoinPath(folder_, "Long.xlsx");
    machine_->files().WriteFile(path, bytes);
    auto excel = fixture_.CreateExcel();
    auto book = excel->Workbooks()->Open(path);
    auto sheet = book->Worksheets()->Item(1);
    const std::vector<CellState> before = StateOf(*sheet);
    const long peak = PeakMegabytes();
    for (const auto& [what, edit] : edits) {
      SCOPED_TRACE(what);
      try {
        edit(*sheet);
        ADD_FAILURE() << "the edit was made";
      } catch (const automation::AutomationError& error) {
        EXPECT_EQ(error.number(), 7);
        EXPECT_EQ(error.description(), "Out of memory");
      }
      EXPECT_TRUE(StateOf(*sheet) == before);
      EXPECT_TRUE(book->Saved());
    }
    EXPECT_LT(PeakMegabytes() - peak, 32) << "the cells were given their copies";
    book->Close(false);
  }

  // Opens `bytes` afresh for each edit, and makes it: taken when `taken` says so, with the
  // process grown by less than the limit allows, else refused as above.
  void ExpectBounded(const std::string& bytes,
                     const std::vector<std::tuple<const char*, bool, SheetEdit>>& edits) {
    for (const auto& [what, taken, edit] : edits) {
      if (!taken) {
        ExpectRefused(bytes, {{what, edit}});
        continue;
      }
      SCOPED_TRACE(what);
      const std::string path = system::JoinPath(folder_, "Long.xlsx");
      machine_->files().WriteFile(path, bytes);
      auto excel = fixture_.CreateExcel();
      auto book = excel->Workbooks()->Open(path);
      const long peak = PeakMegabytes();
      edit(*book->Worksheets()->Item(1));
      EXPECT_LE(book->model().account().held(), book->model().account().limit());
      EXPECT_LT(PeakMegabytes() - peak, 32) << "the cells were given their copies";
      book->Close(false);
    }
  }
};

// The group's cells hold its one text, whatever it names: an edit that moves them or changes some
// of them follows it once and is taken; one that splits it into two long texts, and copies of its
// cells elsewhere that would each hold a text of their own, are refused.
TEST_F(FormulaLimitsWorkbook, AGroupEditIsTakenWithinTheLimitOrRefusedWithNothingChanged) {
  ExpectBounded(
      SharedGroupWorkbook(LongMaster()),
      {
          {"a row inserted above", true, [](Worksheet& sheet) { sheet.Rows(1)->Insert(); }},
          // The first cell loses the row it names, the others the fixed one: two texts.
          {"a row deleted above", false, [](Worksheet& sheet) { sheet.Rows(1)->Delete(); }},
          {"a column inserted before", true, [](Worksheet& sheet) { sheet.Columns(1)->Insert(); }},
          {"a value in a cell of the group", true,
           [](Worksheet& sheet) { sheet.Range("A50")->SetValue(Variant(7.0)); }},
          {"a formula in a cell of the group", true,
           [](Worksheet& sheet) { sheet.Range("A50:A51")->SetFormula(Variant("=C1")); }},
          {"a paste over a cell of the group", true,
           [](Worksheet& sheet) {
             sheet.Range("C1")->Copy();
             sheet.Paste(sheet.Range("A50"));
           }},
          {"the group's first cell cleared", true,
           [](Worksheet& sheet) { sheet.Range("A2")->Clear(); }},
          {"a cell of the group cleared", true,
           [](Worksheet& sheet) { sheet.Range("A50")->Clear(); }},
          {"the group copied to another place", false,
           [](Worksheet& sheet) { sheet.Range("A2:A101")->Copy(sheet.Range("C2")); }},
          {"a row of the group copied and inserted 100 times", false,
           [](Worksheet& sheet) {
             sheet.Rows(50)->Copy();
             sheet.Range("200:299")->Insert();
           }},
      });
}

TEST_F(FormulaLimitsWorkbook, CopiesInsertedPastTheLimitAreRefusedBeforeAnythingMoves) {
  const std::string formula = "LEN(\"" + std::string(64 << 10, 'x') + "\")";
  // Copies of a formula down a column hold it once between them: an array formula's copies each
  // hold their own.
  ExpectRefused(MinimalWorkbook(R"(<sheetData><row r="1"><c r="A1"><f t="array" ref="A1">)" +
                                formula + "</f><v>1</v></c></row></sheetData>"),
                {
                    {"a row copied and inserted 100 times",
                     [](Worksheet& sheet) {
                       sheet.Rows(1)->Copy();
                       sheet.Range("2:101")->Insert();
                     }},
                });
  ExpectRefused(MinimalWorkbook(R"(<sheetData><row r="1"><c r="A1"><f>)" + formula +
                                "</f><v>1</v></c></row></sheetData>"),
                {
                    {"a column copied and inserted 100 times",
                     [](Worksheet& sheet) {
                       sheet.Columns(1)->Copy();
                       sheet.Range("B:CW")->Insert();
                     }},
                });
}

TEST_F(FormulaLimitsWorkbook, EditsWithinTheLimitKeepWhatCellsShowAndTheSavedWorkbookOpensAgain) {
  constexpr std::size_t kBytes = 4096;
  const struct {
    const char* what;
    SheetEdit edit;
    std::vector<std::pair<const char*, std::string>> shown;  // cell, formula
    std::size_t masterBytes = kBytes;
  } cases[] = {
      {"a long group cleared whole, which makes nothing",
       [](Worksheet& sheet) { sheet.Range("A1:A101")->Clear(); },
       {{"A2", ""}, {"A101", ""}},
       1 << 20},
      {"the group's first cell cleared",
       [](Worksheet& sheet) { sheet.Range("A2")->Clear(); },
       {{"A2", ""}, {"A3", Shown(kBytes, 3)}, {"A101", Shown(kBytes, 101)}}},
      {"a cell of the group cleared",
       [](Worksheet& sheet) { sheet.Range("A50")->Clear(); },
       {{"A2", Shown(kBytes, 2)}, {"A50", ""}, {"A51", Shown(kBytes, 51)}}},
      {"the group copied to another place",
       [](Worksheet& sheet) { sheet.Range("A2:A101")->Copy(sheet.Range("C2")); },
       {{"A2", Shown(kBytes, 2)},
        {"C2", Shown(kBytes, 2, "D")},
        {"C101", Shown(kBytes, 101, "D")}}},
      {"a row of the group copied and inserted 100 times",
       [](Worksheet& sheet) {
         sheet.Rows(50)->Copy();
         sheet.Range("200:299")->Insert();
       },
       {{"A2", Shown(kBytes, 2)}, {"A200", Shown(kBytes, 200)}, {"A299", Shown(kBytes, 299)}}},
  };
  const std::string python = testing_support::PythonWithOpenpyxl();
  const std::string saved = system::JoinPath(folder_, "Saved.xlsx");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenSave(SharedGroupWorkbook(Master(c.masterBytes)), c.edit);
    auto excel = fixture_.CreateExcel();
    auto book = excel->Workbooks()->Open(saved);
    for (const auto& [cell, formula] : c.shown)
      EXPECT_EQ(book->Worksheets()->Item(1)->Range(cell)->Formula().AsString(), formula) << cell;
    book->Close(false);
    if (!python.empty()) {
      EXPECT_EQ(CellsAsOpenpyxlReadsThem(python, machine_->files().HostPath(saved)),
                CellsAsWeReadThem(machine_->files().ReadFile(saved)));
    }
  }
  if (python.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
}

TEST_F(FormulaLimitsWorkbook, AGroupWithinTheLimitMovesAsEver) {
  const Package saved = OpenSave(SharedGroupWorkbook("B1*2"), [](Worksheet& sheet) {
    sheet.Rows(1)->Insert();
    EXPECT_EQ(sheet.Range("A2")->Formula().AsString(), "");
    // Each cell's own formula, its reference moved down with the row it names.
    EXPECT_EQ(sheet.Range("A3")->Formula().AsString(), "=B2*2");
    EXPECT_EQ(sheet.Range("A102")->Formula().AsString(), "=B101*2");
  });
  const std::string sheetXml = saved.ReadPart("xl/worksheets/sheet1.xml");
  // Saved as one group again, in the rows it moved to.
  EXPECT_NE(sheetXml.find(R"(<c r="A3"><f t="shared" ref="A3:A102" si="0">B2*2</f>)"),
            std::string::npos)
      << sheetXml;
  EXPECT_NE(sheetXml.find(R"(<c r="A102"><f t="shared" si="0"/>)"), std::string::npos);
}

}  // namespace
}  // namespace platform::ooxml::excel
